// Type libraries. None can be loaded here, so there is never one to register.
#pragma once

#include "platform/posix/api/Reserved.h"

enum SYSKIND { SYS_WIN32 = 1 };

struct TLIBATTR {
    GUID guid;
    LCID lcid;
    SYSKIND syskind;
    WORD wMajorVerNum;
    WORD wMinorVerNum;
    WORD wLibFlags;
};

// The reserved entries keep the two named methods in their places in the virtual table: IUnknown
// takes slots 0 to 2, so GetLibAttr is slot 7 and ReleaseTLibAttr slot 12. Removing or reordering
// a line shifts those after it.
struct ITypeLib : IUnknown {
    ZAR9_RESERVED(3)
    ZAR9_RESERVED(4)
    ZAR9_RESERVED(5)
    ZAR9_RESERVED(6)
    virtual HRESULT GetLibAttr(TLIBATTR** attributes) = 0;
    ZAR9_RESERVED(8)
    ZAR9_RESERVED(9)
    ZAR9_RESERVED(10)
    ZAR9_RESERVED(11)
    virtual void ReleaseTLibAttr(TLIBATTR* attributes) = 0;
};

STDAPI LoadTypeLib(LPCOLESTR path, ITypeLib** library);
STDAPI RegisterTypeLib(ITypeLib* library, LPCOLESTR path, LPCOLESTR helpFolder);
STDAPI UnRegisterTypeLib(REFGUID id, WORD major, WORD minor, LCID locale, SYSKIND system);
