// Interfaces that only the system implements are declared up to the last method that is called.
#pragma once

#include <zar9/Com.h>

/// Keeps the place of a method that nothing calls.
#define ZAR9_RESERVED(slot)                                                                                            \
    virtual HRESULT Reserved##slot()                                                                                   \
    {                                                                                                                  \
        return E_NOTIMPL;                                                                                              \
    }
