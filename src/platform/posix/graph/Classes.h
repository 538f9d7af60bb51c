#pragma once

#include "platform/Win32.h"

/// The class factories of the filter graph's own classes; CLASS_E_CLASSNOTAVAILABLE for any other.
HRESULT GetGraphClassObject(REFCLSID clsid, REFIID iid, void** factory);
