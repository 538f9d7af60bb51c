#pragma once

/// Keeps floating-point errors from trapping on the calling thread. Rounding and precision stay as they are.
void MaskFloatingPointExceptions();
