// IUnknown, apartments, class creation and GUID texts.
#pragma once

#include <zar9/Guid.h>

// Callers reach methods by their slot in the vtable, so order matters here and in derived
// interfaces. A virtual destructor would add slots and shift those that follow.
ZAR9_INTERFACE_ID(IUnknown, "{00000000-0000-0000-C000-000000000046}")
struct IUnknown {
    virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
    virtual ULONG AddRef() = 0;
    // The object may be gone once this returns, so the pointer must not be used afterwards unless
    // another reference is held.
    virtual ULONG Release() = 0;
};

ZAR9_INTERFACE_ID(IClassFactory, "{00000001-0000-0000-C000-000000000046}")
struct IClassFactory : IUnknown {
    // A non-null `outer` asks for aggregation; a class that cannot do it answers
    // CLASS_E_NOAGGREGATION.
    virtual HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) = 0;
    virtual HRESULT LockServer(BOOL lock) = 0;
};

ZAR9_INTERFACE_ID(IPersist, "{0000010C-0000-0000-C000-000000000046}")
struct IPersist : IUnknown {
    virtual HRESULT GetClassID(CLSID* clsid) = 0;
};

enum COINIT {
    COINIT_MULTITHREADED = 0,
    COINIT_APARTMENTTHREADED = 2,
    COINIT_DISABLE_OLE1DDE = 4,
    COINIT_SPEED_OVER_MEMORY = 8,
};
enum CLSCTX { CLSCTX_INPROC_SERVER = 1, CLSCTX_INPROC_HANDLER = 2 };
enum REGCLS { REGCLS_MULTIPLEUSE = 1 };

// S_FALSE means that the thread was already initialised and still needs its own CoUninitialize;
// RPC_E_CHANGED_MODE needs none.
STDAPI CoInitializeEx(void* reserved, DWORD flags);
ZAR9_SYSTEM_CALL void CoUninitialize();

/// Looks for the class among those of CoRegisterClassObject, the filter graph's own, those of the converter and the
/// filter module beside this library, and last in the registry.
STDAPI CoGetClassObject(REFCLSID clsid, DWORD context, void* reserved, REFIID iid, void** factory);
STDAPI CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object);
// The cookie is what CoRevokeClassObject takes to withdraw the factory.
STDAPI CoRegisterClassObject(REFCLSID clsid, IUnknown* factory, DWORD context, DWORD flags, DWORD* cookie);
STDAPI CoRevokeClassObject(DWORD cookie);

ZAR9_SYSTEM_CALL void* CoTaskMemAlloc(SIZE_T bytes);
ZAR9_SYSTEM_CALL void CoTaskMemFree(void* block);

STDAPI CoCreateGuid(GUID* guid);
// The caller frees the text with CoTaskMemFree.
STDAPI StringFromCLSID(REFCLSID clsid, LPOLESTR* text);
STDAPI CLSIDFromString(LPCOLESTR text, CLSID* clsid);
STDAPI CLSIDFromProgID(LPCOLESTR progId, CLSID* clsid);

using LPFNGETCLASSOBJECT = HRESULT (*)(REFCLSID clsid, REFIID iid, void** factory);
using LPFNCANUNLOADNOW = HRESULT (*)();
