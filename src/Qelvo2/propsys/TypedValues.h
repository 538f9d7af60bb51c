// Settings that carry their default, limits and display texts with them. Only SetValue tells the owner of a change.
#pragma once

#include "Qelvo2/propsys/Facets.h"
#include "Qelvo2/propsys/Persistable.h"

class CPSTypedValue : public WithFacets<CPSCommonPropertyInfo, CPSCommonPropertyDependencies> {
public:
    PropertyKind GetPropertyKind() const override { return PropertyKind::Value; }
};

class PROP_BOOL : public Persistable<PROP_BOOL, CPSTypedValue> {
public:
    static constexpr std::string_view kClassName = "PROP_BOOL";
    static void BuildPropertyMap(CPSPropertyMap& map);

    ValueType GetValueType() const override { return static_cast<ValueType>(lType); }
    /// Always S_FALSE.
    HRESULT SetValue(bool newValue);

    bool value = true;
    bool defValue = true;
    int32_t lType = static_cast<int32_t>(ValueType::Flag);
};

/// One choice of an enumeration. It is never changeable.
class PROP_ENUM_ENTRY : public Persistable<PROP_ENUM_ENTRY, CPSTypedValue> {
public:
    static constexpr std::string_view kClassName = "PROP_ENUM_ENTRY";
    static void BuildPropertyMap(CPSPropertyMap& map);

    /// A hidden entry without texts.
    PROP_ENUM_ENTRY() : PROP_ENUM_ENTRY(0) {}
    explicit PROP_ENUM_ENTRY(int32_t value) : PROP_ENUM_ENTRY({}, 0, {}, 0, kHidden, value) {}
    PROP_ENUM_ENTRY(std::string_view name, uint32_t nameSID, std::string_view descr, uint32_t descrSID, int32_t visible,
                    int32_t value);

    PropertyKind GetPropertyKind() const override { return PropertyKind::EnumerationEntry; }
    ValueType GetValueType() const override { return ValueType::String; }
    HRESULT SetChangeable(bool) override { return S_FALSE; }
    HRESULT Init(std::string_view, uint32_t, std::string_view, uint32_t, int32_t, int32_t) override { return S_FALSE; }

    int32_t lValue;
};

template <OneOf<char, wchar_t> Char>
class CPSStringProp : public Persistable<CPSStringProp<Char>, CPSTypedValue> {
    static constexpr bool kIsWide = std::is_same_v<Char, wchar_t>;

public:
    static constexpr std::string_view kClassName = kIsWide ? "PROP_WSTRING" : "PROP_STRING";
    static void BuildPropertyMap(CPSPropertyMap& map);

    ValueType GetValueType() const override { return kIsWide ? ValueType::WideString : ValueType::String; }

    using CPSCommonPropertyInfo::Init;
    /// A null text is an empty one.
    HRESULT Init(std::string_view name, uint32_t nameSID, std::string_view descr, uint32_t descrSID, int32_t visible,
                 int32_t changeable, const Char* text, const Char* defaultText);

    const std::basic_string<Char>& GetValue() const { return value; }
    /// S_FALSE where any text is allowed; else S_OK, or E_INVALIDARG for an empty one.
    HRESULT SetValue(std::basic_string_view<Char> newValue);

    std::basic_string<Char> value;
    std::basic_string<Char> defValue;
    bool bCanNullLength = true;
};

using PROP_STRING = CPSStringProp<char>;
using PROP_WSTRING = CPSStringProp<wchar_t>;

class PROP_GUID : public Persistable<PROP_GUID, CPSTypedValue> {
public:
    static constexpr std::string_view kClassName = "PROP_GUID";
    static void BuildPropertyMap(CPSPropertyMap& map);

    ValueType GetValueType() const override { return ValueType::Guid; }

    GUID value{};
    GUID defValue{};
};

/// A number, hidden and fixed until Init says otherwise.
template <OneOf<int32_t, uint32_t, int64_t, double> Number>
class CPSTemplProp : public Persistable<CPSTemplProp<Number>, CPSTypedValue> {
public:
    static constexpr std::string_view kClassName = std::is_same_v<Number, int32_t>    ? "CSampleProperty_int"
                                                   : std::is_same_v<Number, uint32_t> ? "CSampleProperty_unsigned long"
                                                   : std::is_same_v<Number, int64_t>  ? "CSampleProperty___int64"
                                                                                      : "CSampleProperty_double";
    static void BuildPropertyMap(CPSPropertyMap& map);

    CPSTemplProp();

    ValueType GetValueType() const override { return ValueType::Number; }
    /// S_OK within the range, E_INVALIDARG outside it, S_FALSE without one. Notifies even of an unchanged value.
    HRESULT SetValue(Number newValue);

    Number value = 0;
    Number defValue = 0;
    Number maxValue = 0; ///< Equal to minValue when there is no range.
    Number minValue = 0;
    Number step = 0; ///< For user interfaces; SetValue does not round to it.
};
