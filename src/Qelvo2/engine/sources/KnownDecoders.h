#pragma once

#include "platform/DirectShow.h"

#include <vector>

struct CKnownDecoder {
    enum class Kind { Filter, Dmo };

    bool Accepts(const AM_MEDIA_TYPE& type) const;

    const char* name;
    GUID clsid; ///< Or a component ID.
    GUID majorType;
    std::vector<GUID> subtypes;
    Kind kind = Kind::Filter;
};

/// In the order in which they are tried.
const std::vector<CKnownDecoder>& GetKnownDecoders();
