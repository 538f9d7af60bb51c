// Persistable objects as XML: one line of text, whose root element is named by the object's class.
// Whatever fails leaves `out` empty.
#pragma once

#include "Qelvo2/propsys/Dom.h"

/// May throw std::bad_alloc.
HRESULT ObjectToXMLText(std::string& xml, const CPSDOM* object);

/// Success is the number of bytes written, so test with FAILED.
HRESULT ObjectToXMLFile(const wchar_t* path, const CPSDOM* object);

/// Every failure is E_FAIL. The classes that the text names must be registered.
HRESULT ObjectFromXMLText(std::unique_ptr<CPSDOM>& out, std::string_view xml, const char* expectedClass = nullptr);

/// Skips what stands before the first "<", such as a byte order mark.
HRESULT ObjectFromXMLFile(const wchar_t* path, std::unique_ptr<CPSDOM>& out);

/// A deep copy of all that the source persists.
HRESULT CloneObjectViaXML(std::unique_ptr<CPSDOM>& out, const CPSDOM* source);

// The same for callers that need an object of one class: an object of another is E_FAIL.

namespace detail {
template <class Class, class Read>
HRESULT ReadObjectOfClass(std::unique_ptr<Class>& out, Read read)
{
    if constexpr (requires { Class::GetPropertyMap(); })
        Class::GetPropertyMap();
    std::unique_ptr<CPSDOM> object;
    const HRESULT result = read(object);
    out = DomCast<Class>(std::move(object));
    return FAILED(result) || out ? result : E_FAIL;
}
} // namespace detail

template <class Class>
HRESULT ObjectFromXMLText(std::unique_ptr<Class>& out, std::string_view xml)
{
    return detail::ReadObjectOfClass(out, [&](auto& object) { return ObjectFromXMLText(object, xml); });
}

template <class Class>
HRESULT ObjectFromXMLFile(const wchar_t* path, std::unique_ptr<Class>& out)
{
    return detail::ReadObjectOfClass(out, [&](auto& object) { return ObjectFromXMLFile(path, object); });
}

template <class Class>
HRESULT CloneObjectViaXML(std::unique_ptr<Class>& out, const CPSDOM* source)
{
    return detail::ReadObjectOfClass(out, [&](auto& object) { return CloneObjectViaXML(object, source); });
}
