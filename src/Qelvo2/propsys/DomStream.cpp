#include "Qelvo2/propsys/DomStream.h"

#include "Qelvo2/propsys/PropertyMap.h"

#include <utility>

namespace {

/// The objects left to the document that is being read on this thread; null while none is.
thread_local int64_t* t_objectsLeft = nullptr;

} // namespace

CPSDOM::CPSDOM()
{
    if (t_objectsLeft)
        --*t_objectsLeft;
}

CPSDOMReader::CountingObjects::CountingObjects(CPSDOMReader& reader)
    : m_left(reader.m_objectsLeft), m_leftAtStart(m_left), m_outer(std::exchange(t_objectsLeft, &m_left))
{}

/// A document read while another is, such as a copy made through text, counts against both.
CPSDOMReader::CountingObjects::~CountingObjects()
{
    if (m_outer)
        *m_outer -= m_leftAtStart - m_left;
    t_objectsLeft = m_outer;
}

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
    RETURN_HR_IF(E_FAIL, !reader.HasObjectsLeft());
    if (reader.EnterElement(elementName) != S_OK)
        return S_OK;
    for (const auto& [name, accessor] : object.GetPropertyMapForRead())
        RETURN_IF_FAILED(accessor->Read(object, name, reader));
    reader.LeaveElement();
    return S_OK;
}
