#pragma once

#include "platform/Win32.h"

#include <span>

/// A role, the class that plays it, and the files that may hold that class.
struct CComponentIDRecord {
    GUID id;
    const wchar_t* description;
    CLSID clsid;
    const wchar_t* fileNames[3]; ///< In the order in which they are tried. None for a class that only COM creates.
    const wchar_t* friendlyName;
};

struct CComponentIDTable {
    static std::span<const CComponentIDRecord> Records();
    static const CComponentIDRecord* Find(REFGUID id);
};
