/*
 * Declares a media sample over borrowed memory, with the bytes supplied by a derived class. The
 * setters change plain fields that the getters read back, and no lock guards them, so threads have
 * to take turns with a sample.
 */
#pragma once

#include "platform/filterbase/MediaType.h"

#include <optional>

/// A sample over bytes that a derived class keeps alive. It starts full, without times or flags.
class CMediaSample : public Implements<CUnknown, IMediaSample> {
public:
    explicit CMediaSample(std::span<BYTE> buffer = {}) { SetBuffer(buffer); }

    STDMETHODIMP GetPointer(BYTE** data) override;
    STDMETHODIMP_(LONG) GetSize() override { return LONG(m_buffer.size()); }
    STDMETHODIMP_(LONG) GetActualDataLength() override { return m_length; }
    STDMETHODIMP SetActualDataLength(LONG length) override;
    STDMETHODIMP GetTime(REFERENCE_TIME* start, REFERENCE_TIME* stop) override;
    STDMETHODIMP SetTime(REFERENCE_TIME* start, REFERENCE_TIME* stop) override;
    STDMETHODIMP GetMediaTime(LONGLONG* start, LONGLONG* stop) override;
    STDMETHODIMP SetMediaTime(LONGLONG* start, LONGLONG* stop) override;
    STDMETHODIMP GetMediaType(AM_MEDIA_TYPE** type) override;
    STDMETHODIMP SetMediaType(AM_MEDIA_TYPE* type) override;

    STDMETHODIMP IsSyncPoint() override { return m_syncPoint; }
    STDMETHODIMP IsPreroll() override { return m_preroll; }
    STDMETHODIMP IsDiscontinuity() override { return m_discontinuity; }
    STDMETHODIMP SetSyncPoint(BOOL set) override { return SetFlag(m_syncPoint, set); }
    STDMETHODIMP SetPreroll(BOOL set) override { return SetFlag(m_preroll, set); }
    STDMETHODIMP SetDiscontinuity(BOOL set) override { return SetFlag(m_discontinuity, set); }

protected:
    // Lets a derived class supply or change the memory after construction. Times, flags and the
    // type stay as they are.
    void SetBuffer(std::span<BYTE> buffer);

private:
    // Both ends are optional, but a stop counts only together with a start.
    struct Interval {
        std::optional<LONGLONG> start;
        std::optional<LONGLONG> stop;

        HRESULT Get(LONGLONG* outStart, LONGLONG* outStop, HRESULT whenUnset) const;
        HRESULT Set(const LONGLONG* newStart, const LONGLONG* newStop);
    };

    static HRESULT SetFlag(HRESULT& flag, BOOL set);

    // A view only; nothing here frees it.
    std::span<BYTE> m_buffer;
    // Stays between 0 and GetSize(), as SetActualDataLength turns down other values.
    LONG m_length = 0;
    Interval m_time;
    Interval m_mediaTime;
    // Empty means that the sample brings no change of type; GetMediaType then gives null and
    // S_FALSE.
    std::optional<CMediaType> m_newType;
    // The flags are stored as the answers themselves, S_OK for yes and S_FALSE for no. Both pass
    // SUCCEEDED, so a caller has to compare with S_OK.
    HRESULT m_syncPoint = S_FALSE;
    HRESULT m_preroll = S_FALSE;
    HRESULT m_discontinuity = S_FALSE;
};
