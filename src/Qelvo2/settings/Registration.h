#pragma once

/// Makes every class of the settings and profiles creatable by name. Safe from any thread, any number of times.
void RegisterSettingsClasses();
