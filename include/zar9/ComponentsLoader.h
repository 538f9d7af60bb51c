// Where the filter modules are looked for.
#pragma once

#include <zar9/Com.h>

/// Offered by every converter. The folders are searched in order, and belong to the process, not to one converter.
ZAR9_INTERFACE_ID(IZAR9ManagerComponentsLoader, "{304CD763-3644-4657-9B45-A27AE682B1BD}")
struct IZAR9ManagerComponentsLoader : IUnknown {
    /// Appends a folder; E_INVALIDARG unless it exists.
    virtual HRESULT STDMETHODCALLTYPE AddSearchFolder(LPCWSTR folder) = 0;
    /// The folder, ending in a separator; E_INVALIDARG outside the list.
    virtual HRESULT STDMETHODCALLTYPE GetSearchFolder(LONG index, BSTR* folder) = 0;
    /// The length of the list.
    virtual HRESULT STDMETHODCALLTYPE GetSearchFolderCount(LONG* count) = 0;
    /// Empties the list and unloads the modules that are not in use. The system's own library search still applies.
    virtual HRESULT STDMETHODCALLTYPE ClearSearchFolders() = 0;
    /// The same, then lists the server's folder, ZAR9\2.0 in the common program files, and the program's folder.
    virtual HRESULT STDMETHODCALLTYPE ResetSearchFolders() = 0;
};
