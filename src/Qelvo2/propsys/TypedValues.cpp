#include "Qelvo2/propsys/TypedValues.h"

namespace {

template <class Class>
void AddValueMembers(CPSPropertyMap& map)
{
    Class::AddDisplayMembers(map);
    AddPropertyAccessor(map, "value", &Class::value);
    AddPropertyAccessor(map, "defValue", &Class::defValue);
}

template <class Class, class Value>
void StoreIfChanged(Class& property, Value newValue)
{
    if (property.value == newValue)
        return;
    property.value = newValue;
    property.NotifyChanged(&property);
}

} // namespace

void PROP_BOOL::BuildPropertyMap(CPSPropertyMap& map)
{
    AddValueMembers<PROP_BOOL>(map);
    AddPropertyAccessor(map, "lType", &PROP_BOOL::lType);
}

HRESULT PROP_BOOL::SetValue(bool newValue)
{
    StoreIfChanged(*this, newValue);
    return S_FALSE;
}

void PROP_ENUM_ENTRY::BuildPropertyMap(CPSPropertyMap& map)
{
    AddDisplayMembers(map);
    map.erase("hrChangeable");
    AddPropertyAccessor(map, "lValue", &PROP_ENUM_ENTRY::lValue);
}

PROP_ENUM_ENTRY::PROP_ENUM_ENTRY(std::string_view name, uint32_t nameSID, std::string_view descr, uint32_t descrSID,
                                 int32_t visible, int32_t value)
    : lValue(value)
{
    CPSCommonPropertyInfo::Init(name, nameSID, descr, descrSID, visible, kFixed);
}

template <OneOf<char, wchar_t> Char>
void CPSStringProp<Char>::BuildPropertyMap(CPSPropertyMap& map)
{
    AddValueMembers<CPSStringProp>(map);
    AddPropertyAccessor(map, "bCanNullLength", &CPSStringProp::bCanNullLength);
}

template <OneOf<char, wchar_t> Char>
HRESULT CPSStringProp<Char>::Init(std::string_view name, uint32_t nameSID, std::string_view descr, uint32_t descrSID,
                                  int32_t visible, int32_t changeable, const Char* text, const Char* defaultText)
{
    constexpr Char kEmpty[1] = {};
    value = text ? text : kEmpty;
    defValue = defaultText ? defaultText : kEmpty;
    return Init(name, nameSID, descr, descrSID, visible, changeable);
}

template <OneOf<char, wchar_t> Char>
HRESULT CPSStringProp<Char>::SetValue(std::basic_string_view<Char> newValue)
{
    RETURN_HR_IF(E_INVALIDARG, newValue.empty() && !bCanNullLength);
    StoreIfChanged(*this, newValue);
    return bCanNullLength ? S_FALSE : S_OK;
}

template class CPSStringProp<char>;
template class CPSStringProp<wchar_t>;

void PROP_GUID::BuildPropertyMap(CPSPropertyMap& map)
{
    AddValueMembers<PROP_GUID>(map);
}

template <OneOf<int32_t, uint32_t, int64_t, double> Number>
void CPSTemplProp<Number>::BuildPropertyMap(CPSPropertyMap& map)
{
    AddValueMembers<CPSTemplProp>(map);
    AddPropertyAccessor(map, "maxValue", &CPSTemplProp::maxValue);
    AddPropertyAccessor(map, "minValue", &CPSTemplProp::minValue);
    AddPropertyAccessor(map, "step", &CPSTemplProp::step);
}

template <OneOf<int32_t, uint32_t, int64_t, double> Number>
CPSTemplProp<Number>::CPSTemplProp()
{
    this->hrVisible = kHidden;
    this->hrChangeable = kFixed;
}

template <OneOf<int32_t, uint32_t, int64_t, double> Number>
HRESULT CPSTemplProp<Number>::SetValue(Number newValue)
{
    const bool hasRange = minValue != maxValue;
    const bool inRange = newValue >= minValue && newValue <= maxValue;
    RETURN_HR_IF(E_INVALIDARG, hasRange && !inRange);
    value = newValue;
    this->NotifyChanged(this);
    return hasRange ? S_OK : S_FALSE;
}

template class CPSTemplProp<int32_t>;
template class CPSTemplProp<uint32_t>;
template class CPSTemplProp<int64_t>;
template class CPSTemplProp<double>;
