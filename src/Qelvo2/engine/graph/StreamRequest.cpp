/*
 * Keeps an ordered list of wanted streams, filled by appending and read by major type or by index.
 * Duplicates are not merged, so asking twice for a stream gives two entries.
 */
#include "Qelvo2/engine/graph/StreamRequest.h"

void StreamRequestList::AddRequest(REFGUID majorType, const StreamSelector& selector, const AM_MEDIA_TYPE* target,
                                   int32_t resizeMode, int32_t enhanceMode)
{
    const AutoLock lock(m_lock);
    // Without a target the entry holds a default CQVMediaType, so readers must look at
    // noTargetType before they use targetType.
    m_requests.push_back({.majorType = majorType,
                          .selector = selector,
                          .noTargetType = !target,
                          .resizeMode = resizeMode,
                          .enhanceMode = enhanceMode,
                          .targetType = target ? CQVMediaType(*target) : CQVMediaType()});
}

void StreamRequestList::Clear()
{
    const AutoLock lock(m_lock);
    m_requests.clear();
}

void StreamRequestList::Assign(const StreamRequestList& other)
{
    m_requests = other.m_requests;
}

HRESULT StreamRequestList::FindByMajorType(REFGUID majorType) const
{
    // S_FALSE is a success code too, so callers must compare with S_OK instead of using SUCCEEDED.
    return OfMajorType(majorType).empty() ? S_FALSE : S_OK;
}

std::vector<StreamRequest> StreamRequestList::OfMajorType(REFGUID majorType) const
{
    const AutoLock lock(m_lock);
    // The list is copied under the lock and then thinned out, so the result stays usable while
    // other threads add requests.
    std::vector<StreamRequest> requests = m_requests;
    std::erase_if(requests, [&](const StreamRequest& request) { return request.majorType != majorType; });
    return requests;
}

uint32_t StreamRequestList::GetCount() const
{
    const AutoLock lock(m_lock);
    return uint32_t(m_requests.size());
}

const StreamRequest* StreamRequestList::GetAt(uint32_t index) const
{
    const AutoLock lock(m_lock);
    return index < m_requests.size() ? &m_requests[index] : nullptr;
}
