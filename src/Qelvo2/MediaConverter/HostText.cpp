/*
 * Converts between the host's BSTRs and the library's UTF-8 documents.
 */
#include "Qelvo2/MediaConverter/HostText.h"

#include "platform/support/Bstr.h"

bool NamesAFile(std::string_view utf8)
{
    // Windows forbids '<' in file names while XML needs it; the length counts UTF-8 bytes, not
    // characters.
    return utf8.size() < MAX_PATH && utf8.find('<') == utf8.npos;
}

HRESULT ObjectToBstr(const CPSDOM& object, BSTR* xml)
{
    RETURN_IF_NULL(xml);
    *xml = nullptr;
    std::string text;
    RETURN_IF_FAILED(ObjectToXMLText(text, &object));
    return CopyToBstr(Widen(text), xml);
}

HRESULT CopyToBstrOrNull(std::wstring_view text, BSTR* out)
{
    RETURN_IF_NULL(out);
    *out = nullptr;
    return text.empty() ? S_OK : CopyToBstr(text, out);
}
