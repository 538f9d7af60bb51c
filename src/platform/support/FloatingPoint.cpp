/*
 * Masks floating-point exceptions through the control word on Windows and the C floating-point
 * environment elsewhere.
 */
#include "platform/support/FloatingPoint.h"

#include <cfenv>
#include <cfloat>

void MaskFloatingPointExceptions()
{
#ifdef _WIN32
    _controlfp(_MCW_EM, _MCW_EM);
#else
    std::fenv_t previous;
    std::feholdexcept(&previous);
#endif
}
