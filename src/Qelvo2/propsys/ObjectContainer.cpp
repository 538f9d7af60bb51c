#include "Qelvo2/propsys/ObjectContainer.h"

#include "Qelvo2/propsys/Xml.h"

#include <utility>

/// Persists the held object: its class name as an attribute, and the object as a child element of that name.
class CQVBPSObjectContainer::CQVBPSObjectContainerProperty final : public CPSBaseProperty {
public:
    HRESULT Write(const CPSDOM& object, const std::string& name, CPSDOMWriter& writer) const override
    {
        const auto& container = static_cast<const CQVBPSObjectContainer&>(object);
        const CPSDOM* held = container.GetObject();
        writer.SetAttribute(name, held ? held->GetClassName() : container.m_unknownTypeName);
        return held ? WriteObjectToDOM(*held, held->GetClassName(), writer) : S_FALSE;
    }

    HRESULT Read(CPSDOM& object, const std::string& name, CPSDOMReader& reader) const override
    {
        auto& container = static_cast<CQVBPSObjectContainer&>(object);
        if (!std::exchange(container.m_readsObject, false))
            return S_OK;

        const std::string typeName = reader.GetAttribute(name);
        container.m_object = CreateObjectByClassName(typeName);
        if (container.m_object)
            return ReadObjectFromDOM(*container.m_object, typeName, reader);
        container.m_unknownTypeName = typeName;
        return S_FALSE;
    }
};

void CQVBPSObjectContainer::BuildPropertyMap(CPSPropertyMap& map)
{
    map["AATypeName"] = std::make_unique<CQVBPSObjectContainerProperty>();
}

CQVBPSObjectContainer::CQVBPSObjectContainer()
{
    WarmUpObjectContainer();
}

CQVBPSObjectContainer::CQVBPSObjectContainer(const CQVBPSObjectContainer& other) : CQVBPSObjectContainer()
{
    *this = other;
}

CQVBPSObjectContainer& CQVBPSObjectContainer::operator=(const CQVBPSObjectContainer& other)
{
    if (this != &other)
        SetObjectCopy(other.GetObject());
    return *this;
}

HRESULT CQVBPSObjectContainer::SetObject(std::unique_ptr<CPSDOM> object)
{
    Clear();
    RETURN_IF_NULL(object);
    RETURN_HR_IF(E_INVALIDARG, object->GetClassName().empty());
    m_object = std::move(object);
    m_unknownTypeName.clear();
    m_readsObject = false;
    return S_OK;
}

HRESULT CQVBPSObjectContainer::SetObjectCopy(const CPSDOM* object)
{
    // The object may be the one held here, or a part of it.
    const std::unique_ptr<CPSDOM> previous = std::move(m_object);
    RETURN_IF_NULL(object);
    RETURN_HR_IF(E_INVALIDARG, object->GetClassName().empty());
    std::unique_ptr<CPSDOM> copy;
    RETURN_IF_FAILED(CloneObjectViaXML(copy, object));
    return SetObject(std::move(copy));
}

void CQVBPSObjectContainer::Clear()
{
    m_object.reset();
}

void WarmUpObjectContainer()
{
    RegisterClasses<CQVBPSObjectContainer>();
}
