// A setting that is one of a fixed table of rows.
#pragma once

#include "Qelvo2/propsys/StaticList.h"
#include "Qelvo2/settings/Caption.h"

#include <optional>
#include <span>

struct EnumRow {
    /// Lets a table name its values.
    struct Value {
        template <class Enum>
        constexpr Value(Enum named) : number(static_cast<int32_t>(named))
        {}
        int32_t number;
    };

    std::string_view key; ///< The name of the row's element; a row without one is not persisted.
    Value value;
    DisplayText name;
    DisplayText description;
    int32_t visible = kVisible;
};

struct EnumTable {
    Caption caption;
    std::span<const EnumRow> rows; ///< Choices are persisted as indices, so new rows go to the end.
    uint32_t initialIndex = 0;
    size_t retiredRows = 0; ///< How many of the last rows are persisted but cannot be chosen.
    std::string_view defaultIndexKey = "dwDefPropIndex";
};

class CEnumeration : public WithFacets<CPSStaticEnumertorList, CPSCommonPropertyInfo> {
public:
    explicit CEnumeration(const EnumTable& table);
    CEnumeration& operator=(const CEnumeration&) = delete;

    PropertyKind GetPropertyKind() const override { return PropertyKind::Enumeration; }

protected:
    static void AddTableMembers(CPSPropertyMap& map, const EnumTable& table);

private:
    std::vector<PROP_ENUM_ENTRY> m_rows;
};

/// An enumeration that tells its owner of a new choice.
class CNotifyingEnumeration : public CEnumeration, public CPSCommonPropertyDependencies {
public:
    using CEnumeration::CEnumeration;

    CPSCommonPropertyDependencies* GetDependencies() override { return this; }
};

/// The enumeration Class, whose values are those of Named. Class supplies `kClassName` and `kTable`.
template <class Class, class Named, class Base = CEnumeration>
class Enumeration : public Persistable<Class, Base> {
public:
    Enumeration() : Persistable<Class, Base>(Class::kTable) {}

    static void BuildPropertyMap(CPSPropertyMap& map) { Base::AddTableMembers(map, Class::kTable); }

    /// A document can leave no row in force, which gives kNoValue, or give a row a value that has no name.
    Named GetValue() const { return static_cast<Named>(this->GetChoiceValue()); }

    Named GetValueOr(Named fallback) const { return this->GetChoiceValue() == kNoValue ? fallback : GetValue(); }

    HRESULT Choose(Named value) { return this->SetChoiceByValue(static_cast<int32_t>(value)); }

protected:
    /// The value that the table gives the chosen index, whatever a document has made of the rows and the default.
    std::optional<Named> GetBuiltInValue() const
    {
        if (!this->HasIndex(this->GetChoice()))
            return std::nullopt;
        return static_cast<Named>(Class::kTable.rows[this->dwUserChoice].value.number);
    }
};
