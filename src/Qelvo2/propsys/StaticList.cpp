#include "Qelvo2/propsys/StaticList.h"

#include "Qelvo2/propsys/TypedValues.h"

namespace {

constexpr int32_t kNotFound = -1;

bool Matches(CPSDOM* item, std::string_view name, MatchMode mode)
{
    if (!item)
        return false;
    if (mode == MatchMode::ClassName)
        return item->GetClassName() == name;
    return mode == MatchMode::DisplayName && item->GetCommonInfo() && item->GetCommonInfo()->GetName() == name;
}

int32_t IndexOfName(const CPSStaticListBase& list, std::string_view name, int32_t occurrence, MatchMode mode)
{
    for (int32_t index = 0, matches = 0; index < list.GetCount(); ++index) {
        if (Matches(list.GetItem(index), name, mode) && matches++ == occurrence)
            return index;
    }
    return kNotFound;
}

HRESULT SetFlagByName(const CPSStaticListBase& list, const char* name, MatchMode mode,
                      HRESULT (CPSCommonPropertyInfo::*setFlag)(bool), bool flag)
{
    RETURN_IF_NULL(name);
    for (int32_t index = 0; index < list.GetCount(); ++index) {
        CPSDOM* item = list.GetItem(index);
        if (!Matches(item, name, mode) || !item->GetCommonInfo())
            continue;
        const HRESULT result = (item->GetCommonInfo()->*setFlag)(flag);
        if (mode == MatchMode::DisplayName)
            return result;
    }
    return S_OK;
}

} // namespace

HRESULT CPSStaticListBase::SetItemVisibleByName(const char* name, bool visible, MatchMode mode)
{
    return SetFlagByName(*this, name, mode, &CPSCommonPropertyInfo::SetVisible, visible);
}

HRESULT CPSStaticListBase::SetItemChangeableByName(const char* name, bool changeable, MatchMode mode)
{
    return SetFlagByName(*this, name, mode, &CPSCommonPropertyInfo::SetChangeable, changeable);
}

CPSDOM* CPSStaticListBase::GetItemByName(const char* name, int32_t occurrence, MatchMode mode)
{
    return name ? GetItem(IndexOfName(*this, name, occurrence, mode)) : nullptr;
}

HRESULT CPSStaticListBase::SelectItemByName(const char* name, int32_t occurrence, MatchMode mode)
{
    RETURN_IF_NULL(name);
    const int32_t index = IndexOfName(*this, name, occurrence, mode);
    return index == kNotFound ? E_FAIL : SetChoice(index);
}

CPSDOM* CPSStaticListBaseImpl::GetItem(int32_t index) const
{
    return static_cast<size_t>(index) < m_items.size() ? m_items[index] : nullptr;
}

HRESULT CPSChoiceList::SetChoice(int32_t index)
{
    RETURN_HR_IF(E_FAIL, !HasIndex(index));
    dwUserChoice = index;
    return S_OK;
}

HRESULT CPSStaticEnumertorList::SetChoice(int32_t index)
{
    const bool differs = index != GetChoice();
    RETURN_IF_FAILED(CPSChoiceList::SetChoice(index));
    if (auto* changeFacet = dynamic_cast<CPSCommonPropertyDependencies*>(this); changeFacet && differs)
        changeFacet->NotifyOwnerChanged();
    return S_OK;
}

int32_t CPSStaticEnumertorList::GetChoiceValue(HRESULT* source) const
{
    const PROP_ENUM_ENTRY* chosen = GetEntry(GetChoice());
    const PROP_ENUM_ENTRY* entry = chosen ? chosen : GetEntry(GetDefaultChoice());
    if (source)
        *source = chosen ? S_OK : entry ? S_FALSE : E_FAIL;
    return entry ? entry->lValue : kNoValue;
}

HRESULT CPSStaticEnumertorList::SetChoiceByValue(int32_t value)
{
    const int32_t index = IndexOfValue(value);
    RETURN_HR_IF(E_FAIL, index == kNotFound);
    SetChoice(index);
    return S_OK;
}

HRESULT CPSStaticEnumertorList::SetEntryVisibleByValue(int32_t value, bool visible)
{
    PROP_ENUM_ENTRY* entry = GetEntryByValue(value);
    return entry ? entry->SetVisible(visible) : E_FAIL;
}

PROP_ENUM_ENTRY* CPSStaticEnumertorList::GetEntryByValue(int32_t value) const
{
    return GetEntry(IndexOfValue(value));
}

PROP_ENUM_ENTRY* CPSStaticEnumertorList::GetEntry(int32_t index) const
{
    return DomCast<PROP_ENUM_ENTRY>(GetItem(index));
}

int32_t CPSStaticEnumertorList::IndexOfValue(int32_t value) const
{
    for (int32_t index = 0; index < GetCount(); ++index) {
        if (const PROP_ENUM_ENTRY* entry = GetEntry(index); entry && entry->lValue == value)
            return index;
    }
    return kNotFound;
}
