#pragma once

#include "Qelvo2/propsys/Facets.h"
#include "Qelvo2/propsys/Persistable.h"
#include "Qelvo2/propsys/StaticList.h"

#include <span>

/// The numbers on offer for a setting, such as bitrates, with a default and a choice among them. It never notifies.
class CDSCQelvoBECmLongVector
    : public Persistable<CDSCQelvoBECmLongVector, WithFacets<CPSCommonPropertyInfo, CPSCommonPropertyDependencies>> {
public:
    static constexpr std::string_view kClassName = "CDSCQelvoBECmLongVector";
    static void BuildPropertyMap(CPSPropertyMap& map);

    static constexpr int32_t kNoIndex = -1;
    static constexpr size_t kMaxValues = 1001;

    PropertyKind GetPropertyKind() const override { return PropertyKind::ValueList; }

    /// The chosen value (`result` S_OK), else the default or the first one (S_FALSE), else kNoValue (E_INVALIDARG).
    int32_t GetCurrentValue(HRESULT* result = nullptr) const;
    /// Outside the list, the bits of E_FAIL.
    int32_t GetValueAt(int32_t index) const;

    /// E_INVALIDARG for a value that is not listed; E_FAIL when none is.
    HRESULT SelectValue(int32_t value);
    /// Takes the values up to a kNoValue, kMaxValues at most. A default that is not among them leaves no choice.
    void SetValues(int32_t defaultValue, std::span<const int32_t> values);
    void ClearValues();
    /// These two ignore an index outside the list.
    void SetChoiceIndex(int32_t index);
    void SetDefaultIndex(int32_t index);

    std::vector<int32_t> vlValues;
    // Both are indices, and those read from a document may lie outside the list.
    int32_t lDeafultValue = kNoIndex;
    int32_t lUserChoice = kNoIndex;

private:
    bool HasIndex(int32_t index) const { return index >= 0 && index < std::ssize(vlValues); }
};
