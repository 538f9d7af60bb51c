// Keys are named by their path below HKEY_CLASSES_ROOT, with backslashes.
#pragma once

#include "platform/Win32.h"

#include <string>

std::wstring ClassKey(REFCLSID clsid);

/// Makes the key when it is absent. A null `valueName` is the key's default value.
HRESULT SetRegistryText(const std::wstring& keyName, const WCHAR* valueName, const std::wstring& text);
