#include "Qelvo2/propsys/Facets.h"

#include "Qelvo2/propsys/PropertyMap.h"

void CPSCommonPropertyInfo::AddDisplayMembers(CPSPropertyMap& map)
{
    AddPropertyAccessor(map, "sName", &CPSCommonPropertyInfo::sName);
    AddPropertyAccessor(map, "dwNameSID", &CPSCommonPropertyInfo::dwNameSID);
    AddPropertyAccessor(map, "sDescr", &CPSCommonPropertyInfo::sDescr);
    AddPropertyAccessor(map, "dwDescrSID", &CPSCommonPropertyInfo::dwDescrSID);
    AddPropertyAccessor(map, "hrVisible", &CPSCommonPropertyInfo::hrVisible);
    AddPropertyAccessor(map, "hrChangeable", &CPSCommonPropertyInfo::hrChangeable);
}

HRESULT CPSCommonPropertyInfo::SetVisible(bool visible)
{
    hrVisible = visible ? kVisible : kHidden;
    return S_OK;
}

HRESULT CPSCommonPropertyInfo::SetChangeable(bool changeable)
{
    hrChangeable = changeable ? kChangeable : kFixed;
    return S_OK;
}

HRESULT CPSCommonPropertyInfo::Init(std::string_view name, uint32_t nameSID, std::string_view descr, uint32_t descrSID,
                                    int32_t visible, int32_t changeable)
{
    sName = name;
    dwNameSID = nameSID;
    sDescr = descr;
    dwDescrSID = descrSID;
    hrVisible = visible;
    hrChangeable = changeable;
    return S_OK;
}

HRESULT CPSCommonPropertyDependencies::NotifyChanged(CPSDOM* changed)
{
    RETURN_HR_IF(S_FALSE, !m_handler);
    RETURN_IF_NULL(changed);
    return m_handler->OnChange(changed, 0);
}

HRESULT CPSCommonPropertyDependencies::NotifyOwnerChanged()
{
    auto* owner = dynamic_cast<CPSDOM*>(this);
    return owner ? NotifyChanged(owner) : S_FALSE;
}

HRESULT CPSCommonPropertyDependencies::SetOnChangeHandler(CPSCommonPropertyDependenciesOnChange* handler)
{
    m_handler = handler;
    return handler ? S_OK : E_POINTER;
}

HRESULT CPSCommonPropertyDependencies::AddDependent(CPSDOM* dependent)
{
    RETURN_IF_NULL(dependent);
    CPSCommonPropertyDependencies* facet = dependent->GetDependencies();
    RETURN_HR_IF(E_INVALIDARG, !facet);
    m_dependents.push_back(dependent);
    facet->bIndependent = false;
    return S_OK;
}
