#include "Qelvo2/propsys/DomStream.h"

#include "Qelvo2/propsys/PropertyMap.h"

bool CPSDOMReader::GrantPadding(size_t bytes)
{
    if (bytes > m_paddingLeft)
        return false;
    m_paddingLeft -= bytes;
    return true;
}

HRESULT WriteObjectToDOM(const CPSDOM& object, const std::string& elementName, CPSDOMWriter& writer)
{
    writer.BeginElement(elementName);
    for (const auto& [name, accessor] : object.GetPropertyMapForWrite())
        accessor->Write(object, name, writer);
    writer.EndElement();
    return S_OK;
}

HRESULT ReadObjectFromDOM(CPSDOM& object, const std::string& elementName, CPSDOMReader& reader)
{
    if (reader.EnterElement(elementName) != S_OK)
        return S_OK;
    for (const auto& [name, accessor] : object.GetPropertyMapForRead())
        RETURN_IF_FAILED(accessor->Read(object, name, reader));
    reader.LeaveElement();
    return S_OK;
}
