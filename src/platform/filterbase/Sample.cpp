/*
 * Keeps the valid length, times, flags and type change of a sample whose bytes belong to someone
 * else. Stream time and media time share the Interval logic and differ only in the error for an
 * unset start. SetBuffer resets the length to the whole buffer, so a shorter length has to be set
 * after it.
 */
#include "platform/filterbase/Sample.h"

// A start without a stop counts as one unit long: a start of 500 gives a stop of 501 with the
// success code VFW_S_NO_STOP_TIME. Without a start the outputs stay untouched.
HRESULT CMediaSample::Interval::Get(LONGLONG* outStart, LONGLONG* outStop, HRESULT whenUnset) const
{
    RETURN_IF_NULL(outStart, outStop);
    RETURN_HR_IF(whenUnset, !start);
    *outStart = *start;
    *outStop = stop ? *stop : *start + 1;
    return stop ? S_OK : VFW_S_NO_STOP_TIME;
}

// A null pointer clears its end. With a null start, Get reports the interval as unset even if a
// stop was given.
HRESULT CMediaSample::Interval::Set(const LONGLONG* newStart, const LONGLONG* newStop)
{
    start = newStart ? std::optional(*newStart) : std::nullopt;
    stop = newStop ? std::optional(*newStop) : std::nullopt;
    return S_OK;
}

HRESULT CMediaSample::SetFlag(HRESULT& flag, BOOL set)
{
    flag = set ? S_OK : S_FALSE;
    return S_OK;
}

void CMediaSample::SetBuffer(std::span<BYTE> buffer)
{
    m_buffer = buffer;
    m_length = LONG(buffer.size());
}

STDMETHODIMP CMediaSample::GetPointer(BYTE** data)
{
    RETURN_IF_NULL(data);
    *data = m_buffer.data();
    return S_OK;
}

STDMETHODIMP CMediaSample::SetActualDataLength(LONG length)
{
    RETURN_HR_IF(VFW_E_BUFFER_OVERFLOW, length < 0 || length > GetSize());
    m_length = length;
    return S_OK;
}

STDMETHODIMP CMediaSample::GetTime(REFERENCE_TIME* start, REFERENCE_TIME* stop)
{
    return m_time.Get(start, stop, VFW_E_SAMPLE_TIME_NOT_SET);
}

STDMETHODIMP CMediaSample::SetTime(REFERENCE_TIME* start, REFERENCE_TIME* stop)
{
    return m_time.Set(start, stop);
}

STDMETHODIMP CMediaSample::GetMediaTime(LONGLONG* start, LONGLONG* stop)
{
    return m_mediaTime.Get(start, stop, VFW_E_MEDIA_TIME_NOT_SET);
}

STDMETHODIMP CMediaSample::SetMediaTime(LONGLONG* start, LONGLONG* stop)
{
    return m_mediaTime.Set(start, stop);
}

STDMETHODIMP CMediaSample::GetMediaType(AM_MEDIA_TYPE** type)
try {
    RETURN_IF_NULL(type);
    *type = m_newType ? m_newType->Clone() : nullptr;
    return m_newType ? S_OK : S_FALSE;
}
CATCH_RETURN()

STDMETHODIMP CMediaSample::SetMediaType(AM_MEDIA_TYPE* type)
try {
    // Cleared first, so null removes the type and a failed copy leaves none.
    m_newType.reset();
    if (type)
        m_newType.emplace(*type);
    return S_OK;
}
CATCH_RETURN()
