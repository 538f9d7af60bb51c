#pragma once

/// Makes every class that a job, profile or settings document can hold creatable by name. The first call does the
/// work, and calls on other threads wait for it.
void WarmUpPropertyClasses();
