#include "Qelvo2/settings/LongVector.h"

#include <algorithm>

void CDSCQelvoBECmLongVector::BuildPropertyMap(CPSPropertyMap& map)
{
    AddDisplayMembers(map);
    AddPropertyAccessor(map, "vlValues", &CDSCQelvoBECmLongVector::vlValues);
    AddPropertyAccessor(map, "lDeafultValue", &CDSCQelvoBECmLongVector::lDeafultValue);
    AddPropertyAccessor(map, "lUserChoice", &CDSCQelvoBECmLongVector::lUserChoice);
}

int32_t CDSCQelvoBECmLongVector::GetCurrentValue(HRESULT* result) const
{
    const auto answer = [result](HRESULT source, int32_t value) {
        if (result)
            *result = source;
        return value;
    };

    if (vlValues.empty())
        return answer(E_INVALIDARG, kNoValue);
    if (HasIndex(lUserChoice))
        return answer(S_OK, vlValues[lUserChoice]);
    return answer(S_FALSE, HasIndex(lDeafultValue) ? vlValues[lDeafultValue] : vlValues.front());
}

int32_t CDSCQelvoBECmLongVector::GetValueAt(int32_t index) const
{
    return HasIndex(index) ? vlValues[index] : E_FAIL;
}

HRESULT CDSCQelvoBECmLongVector::SelectValue(int32_t value)
{
    RETURN_HR_IF(E_FAIL, vlValues.empty());
    const auto found = std::ranges::find(vlValues, value);
    RETURN_HR_IF(E_INVALIDARG, found == vlValues.end());
    lUserChoice = static_cast<int32_t>(found - vlValues.begin());
    return S_OK;
}

void CDSCQelvoBECmLongVector::SetValues(int32_t defaultValue, std::span<const int32_t> values)
{
    values = values.first(std::min(values.size(), kMaxValues));
    vlValues = std::vector(values.begin(), std::ranges::find(values, kNoValue));
    lUserChoice = kNoIndex;
    SelectValue(defaultValue);
    lDeafultValue = lUserChoice;
}

void CDSCQelvoBECmLongVector::ClearValues()
{
    vlValues.clear();
    lDeafultValue = lUserChoice = kNoIndex;
}

void CDSCQelvoBECmLongVector::SetChoiceIndex(int32_t index)
{
    if (HasIndex(index))
        lUserChoice = index;
}

void CDSCQelvoBECmLongVector::SetDefaultIndex(int32_t index)
{
    if (HasIndex(index))
        lDeafultValue = index;
}
