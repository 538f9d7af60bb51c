/*
 * Collects the media types that a pin offers, keeping those that pass up to three GUID lists. The
 * other functions build on EnumPinMediaTypes. MediaTypesOf drops its result, so a pin that fails
 * to list its types looks like one that has none.
 */
#include "Qelvo2/engine/graph/PinTypes.h"

#include <algorithm>

namespace {

// No list lets everything pass, but an empty list lets nothing pass.
bool Passes(const GuidList* list, REFGUID value)
{
    return !list || std::ranges::find(*list, value) != list->end();
}

} // namespace

MediaTypeList MediaTypesOf(IPin* pin)
{
    MediaTypeList types;
    EnumPinMediaTypes(types, pin);
    return types;
}

HRESULT EnumPinMediaTypes(MediaTypeList& types, IPin* pin, const GuidList* majorTypes, const GuidList* subtypes,
                          const GuidList* formatTypes)
{
    types.clear();
    RETURN_IF_NULL(pin);
    ComPtr<IEnumMediaTypes> enumerator;
    RETURN_IF_FAILED(pin->EnumMediaTypes(enumerator.Put()));

    for (AM_MEDIA_TYPE* offered = nullptr; enumerator->Next(1, &offered, nullptr) == S_OK;) {
        // Next hands over memory that the caller must free, so the type is adopted before the
        // tests that may discard it.
        const CMediaType type = CMediaType::Adopt(offered);
        if (Passes(majorTypes, type.majortype) && Passes(subtypes, type.subtype) &&
            Passes(formatTypes, type.formattype))
            types.emplace_back(type);
    }
    return types.empty() ? S_FALSE : S_OK;
}

HRESULT GetPinFirstMediaType(IPin* pin, CQVMediaType& type)
{
    type.Reset();
    RETURN_IF_NULL(pin);
    RETURN_HR_IF(S_FALSE, DirectionOf(*pin) != PINDIR_OUTPUT);
    MediaTypeList types;
    const HRESULT result = EnumPinMediaTypes(types, pin);
    // S_FALSE is a success code too, but comes with an empty list, on which front() must not be
    // called.
    if (result == S_OK)
        type = types.front();
    return result;
}

HRESULT PinHasMediaType(IPin* pin, REFGUID majorType, const GUID* subtype)
{
    RETURN_IF_NULL(pin);
    RETURN_HR_IF(E_INVALIDARG, majorType == GUID_NULL);
    for (const CQVMediaType& type : MediaTypesOf(pin))
        RETURN_HR_IF(S_OK, type.majortype == majorType && (!subtype || type.subtype == *subtype));
    return E_FAIL;
}
