/*
 * Builds class key names and writes text values below HKEY_CLASSES_ROOT, creating the key if
 * needed.
 */
#include "platform/support/Registry.h"

#include "platform/support/Owned.h"
#include "platform/support/Text.h"

std::wstring ClassKey(REFCLSID clsid)
{
    return L"CLSID\\" + GuidToText(clsid);
}

HRESULT SetRegistryText(const std::wstring& keyName, const WCHAR* valueName, const std::wstring& text)
{
    OwnedKey key;
    LSTATUS status = RegCreateKeyExW(HKEY_CLASSES_ROOT, keyName.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                     KEY_ALL_ACCESS, nullptr, key.Put(), nullptr);
    if (status == ERROR_SUCCESS) {
        // The size is in bytes and includes the terminator: "ab" counts as three WCHARs.
        status = RegSetValueExW(key.Get(), valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                DWORD((text.size() + 1) * sizeof(WCHAR)));
    }
    // ERROR_SUCCESS maps to S_OK; otherwise this carries the status of the step that failed.
    return HRESULT_FROM_WIN32(status);
}
