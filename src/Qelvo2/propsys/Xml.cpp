/*
 * Turns persistable objects into XML text or files and back, with a CPSDOMXML2T made for each call
 * doing the conversion. Files are read whole into memory and then parsed as text. The functions
 * with a try block turn exceptions into failures; ObjectToXMLText lets them through.
 */
#include "Qelvo2/propsys/Xml.h"

#include "Qelvo2/propsys/QVBFile.h"
#include "Qelvo2/propsys/XmlDocument.h"

namespace {

constexpr int64_t kSmallestFile = 10;

HRESULT ReadObjectFromFile(CQVBFile& file, std::unique_ptr<CPSDOM>& out)
{
    const int64_t size = file.GetSize64();
    // A negative size fails the first test, and the upper limit keeps the cast to DWORD below
    // exact.
    RETURN_HR_IF(E_FAIL, size < kSmallestFile || size > INT32_MAX);
    std::string bytes(static_cast<size_t>(size), '\0');
    RETURN_HR_IF(E_FAIL, file.Read(bytes.data(), static_cast<DWORD>(size)) != size);

    const size_t start = bytes.find('<');
    RETURN_HR_IF(E_FAIL, start == bytes.npos);
    // Passed as a C string, so the text ends at the first zero byte of the file.
    return CPSDOMXML2T().ReadObject(out, bytes.c_str() + start);
}

} // namespace

HRESULT ObjectToXMLText(std::string& xml, const CPSDOM* object)
{
    xml.clear();
    return object ? CPSDOMXML2T().WriteObject(xml, *object) : E_FAIL;
}

HRESULT ObjectToXMLFile(const wchar_t* path, const CPSDOM* object)
try {
    RETURN_IF_NULL(path, object);
    std::string xml;
    RETURN_IF_FAILED(ObjectToXMLText(xml, object));
    RETURN_IF_FAILED(SaveBytesToFile(path, xml.data(), xml.size()));
    return static_cast<HRESULT>(xml.size());
}
CATCH_RETURN()

HRESULT ObjectFromXMLText(std::unique_ptr<CPSDOM>& out, std::string_view xml, const char* expectedClass)
try {
    return SUCCEEDED(CPSDOMXML2T().ReadObject(out, xml, expectedClass)) ? S_OK : E_FAIL;
} catch (...) {
    return E_FAIL;
}

HRESULT ObjectFromXMLFile(const wchar_t* path, std::unique_ptr<CPSDOM>& out)
try {
    // Emptied before the file is opened, so that a failing open leaves no former object behind.
    out.reset();
    CQVBFile file;
    RETURN_IF_FAILED(file.OpenW(path, GENERIC_READ));
    return ReadObjectFromFile(file, out);
}
CATCH_RETURN()

HRESULT CloneObjectViaXML(std::unique_ptr<CPSDOM>& out, const CPSDOM* source)
try {
    // The source may be the object that `out` holds.
    const std::unique_ptr<CPSDOM> previous = std::move(out);
    RETURN_IF_NULL(source);
    std::string xml;
    CPSDOMXML2T document;
    RETURN_IF_FAILED(document.WriteObject(xml, *source));
    return document.ReadObject(out, xml);
} catch (...) {
    return E_FAIL;
}
