// Texts and documents as they cross to and from the host. Inside they are UTF-8. All of these may throw.
#pragma once

#include "Qelvo2/propsys/Xml.h"
#include "platform/support/Text.h"

/// Whether a text that may be either names a file, as opposed to being XML itself.
bool NamesAFile(std::string_view utf8);

/// Reads a document from a file or from XML text. One of another class than Class is E_FAIL.
template <class Class>
HRESULT ObjectFromPathOrXml(std::unique_ptr<Class>& out, const wchar_t* pathOrXml)
{
    RETURN_IF_NULL(pathOrXml);
    const std::string utf8 = Narrow(pathOrXml);
    return NamesAFile(utf8) ? ObjectFromXMLFile(pathOrXml, out) : ObjectFromXMLText(out, utf8);
}

/// Hands out an object's XML text; null when it fails.
HRESULT ObjectToBstr(const CPSDOM& object, BSTR* xml);

/// Hands out a text, or null for an empty one.
HRESULT CopyToBstrOrNull(std::wstring_view text, BSTR* out);
