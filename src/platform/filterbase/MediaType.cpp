/*
 * Gives the plain AM_MEDIA_TYPE value semantics by managing its format block and its pUnk
 * reference. Deep copies go through SetFormatBytes, while moves and handovers go through Detach,
 * which leaves an empty type behind. CopyTo, Clone and Adopt carry that ownership across COM
 * interfaces, which is why the block lies in task memory.
 */
#include "platform/filterbase/MediaType.h"

#include <algorithm>
#include <new>

namespace {

template <class T>
T* AllocateTaskMemory(size_t bytes)
{
    void* block = CoTaskMemAlloc(bytes);
    if (!block)
        throw std::bad_alloc();
    return static_cast<T*>(block);
}

AM_MEDIA_TYPE WithoutFormat(REFGUID major, REFGUID sub)
{
    return {.majortype = major, .subtype = sub, .bFixedSizeSamples = TRUE, .lSampleSize = 1};
}

bool FitsPattern(REFGUID value, REFGUID pattern)
{
    return pattern == GUID_NULL || pattern == value;
}

} // namespace

CMediaType::CMediaType(REFGUID major, REFGUID sub) : AM_MEDIA_TYPE(WithoutFormat(major, sub)) {}

CMediaType::CMediaType(const AM_MEDIA_TYPE& other) : AM_MEDIA_TYPE(other)
{
    // The base copy still points at the source's block, which SetFormatBytes would otherwise free.
    pbFormat = nullptr;
    SetFormatBytes(other.formattype, {other.pbFormat, other.pbFormat ? other.cbFormat : 0});
    // Taken after the allocation that may throw: the destructor does not run for a half-built
    // object, so an earlier reference would leak.
    if (pUnk)
        pUnk->AddRef();
}

CMediaType::CMediaType(CMediaType&& other) noexcept : AM_MEDIA_TYPE(other.Detach()) {}

CMediaType::~CMediaType()
{
    CoTaskMemFree(pbFormat);
    if (pUnk)
        pUnk->Release();
}

CMediaType& CMediaType::operator=(CMediaType other) noexcept
{
    // Only the bare structures are swapped; the old block and reference go when the parameter is
    // destroyed.
    std::swap<AM_MEDIA_TYPE>(*this, other);
    return *this;
}

bool CMediaType::operator==(const CMediaType& other) const
{
    return majortype == other.majortype && subtype == other.subtype && formattype == other.formattype &&
           std::ranges::equal(FormatBytes(), other.FormatBytes());
}

// A null subtype alone does not make a type partial.
bool CMediaType::IsPartial() const
{
    return majortype == GUID_NULL || formattype == GUID_NULL;
}

bool CMediaType::Matches(const AM_MEDIA_TYPE& pattern) const
{
    return FitsPattern(majortype, pattern.majortype) && FitsPattern(subtype, pattern.subtype) &&
           FitsPattern(formattype, pattern.formattype);
}

void CMediaType::SetFormatBytes(REFGUID format, std::span<const BYTE> head, std::span<const BYTE> tail)
{
    // The bytes may lie in the block that is replaced.
    const size_t size = head.size() + tail.size();
    // Allocated before any field changes, so a throw leaves the type as it was.
    BYTE* block = size > 0 ? AllocateTaskMemory<BYTE>(size) : nullptr;
    std::ranges::copy(tail, std::ranges::copy(head, block).out);

    formattype = format;
    cbFormat = ULONG(size);
    CoTaskMemFree(std::exchange(pbFormat, block));
}

AM_MEDIA_TYPE* CMediaType::Put()
{
    *this = CMediaType();
    return this;
}

HRESULT CMediaType::CopyTo(AM_MEDIA_TYPE* out) const
try {
    RETURN_IF_NULL(out);
    *out = CMediaType(*this).Detach();
    return S_OK;
}
CATCH_RETURN()

AM_MEDIA_TYPE* CMediaType::Clone() const
{
    CMediaType copy(*this);
    // If this throws, copy still owns its block and frees it.
    AM_MEDIA_TYPE* clone = AllocateTaskMemory<AM_MEDIA_TYPE>(sizeof(AM_MEDIA_TYPE));
    *clone = copy.Detach();
    return clone;
}

CMediaType CMediaType::Adopt(AM_MEDIA_TYPE* type)
{
    CMediaType owner;
    if (type) {
        *owner.Put() = *type;
        // A null block with a length of, say, 40 would make FormatBytes a span over null.
        if (!owner.pbFormat)
            owner.cbFormat = 0;
        CoTaskMemFree(type);
    }
    return owner;
}

AM_MEDIA_TYPE CMediaType::Detach() noexcept
{
    return std::exchange<AM_MEDIA_TYPE>(*this, WithoutFormat(GUID_NULL, GUID_NULL));
}
