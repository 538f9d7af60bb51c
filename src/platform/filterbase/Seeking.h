// IMediaSeeking for filters, pins and graphs that count in media time and play at normal rate.
#pragma once

#include "platform/DirectShow.h"

#include <vector>

using SeekTargetList = std::vector<ComPtr<IMediaSeeking>>;

/// The seeking of the pins that feed the filter's inputs.
SeekTargetList SeekTargetsUpstreamOf(IBaseFilter& filter);

// These pass over targets that answer E_NOTIMPL, and give E_NOTIMPL when none is left. Any other failure is theirs too.
HRESULT GetLongestDuration(const SeekTargetList& targets, LONGLONG* duration);
/// The earliest current position and the latest stop. Either may be null.
HRESULT GetWidestPositions(const SeekTargetList& targets, LONGLONG* current, LONGLONG* stop);
HRESULT SetAllPositions(const SeekTargetList& targets, LONGLONG* current, DWORD currentFlags, LONGLONG* stop,
                        DWORD stopFlags);

/// Leaves GetDuration, GetPositions and SetPositions to be written.
template <class Base>
class Seekable : public Implements<Base, IMediaSeeking> {
public:
    using Implements<Base, IMediaSeeking>::Implements;

    STDMETHODIMP GetCapabilities(DWORD* capabilities) override { return Answer(capabilities, kCapabilities); }
    STDMETHODIMP CheckCapabilities(DWORD* capabilities) override
    {
        RETURN_IF_NULL(capabilities);
        const DWORD wanted = std::exchange(*capabilities, *capabilities & kCapabilities);
        RETURN_HR_IF(S_OK, *capabilities == wanted);
        return *capabilities ? S_FALSE : E_FAIL;
    }

    STDMETHODIMP IsFormatSupported(const GUID* format) override
    {
        RETURN_IF_NULL(format);
        return IsMediaTime(format) ? S_OK : S_FALSE;
    }
    STDMETHODIMP IsUsingTimeFormat(const GUID* format) override { return IsFormatSupported(format); }
    STDMETHODIMP QueryPreferredFormat(GUID* format) override { return GetTimeFormat(format); }
    STDMETHODIMP GetTimeFormat(GUID* format) override { return Answer(format, TIME_FORMAT_MEDIA_TIME); }
    STDMETHODIMP SetTimeFormat(const GUID* format) override { return IsMediaTime(format) ? S_OK : E_INVALIDARG; }
    STDMETHODIMP ConvertTimeFormat(LONGLONG* target, const GUID* to, LONGLONG source, const GUID* from) override
    {
        return IsMediaTime(to) && IsMediaTime(from) ? Answer(target, source) : E_INVALIDARG;
    }

    STDMETHODIMP GetCurrentPosition(LONGLONG* current) override
    {
        LONGLONG stop = 0;
        return current ? this->GetPositions(current, &stop) : E_POINTER;
    }
    STDMETHODIMP GetStopPosition(LONGLONG* stop) override
    {
        LONGLONG current = 0;
        return stop ? this->GetPositions(&current, stop) : E_POINTER;
    }
    STDMETHODIMP GetAvailable(LONGLONG* earliest, LONGLONG* latest) override
    {
        if (earliest)
            *earliest = 0;
        return latest ? this->GetDuration(latest) : S_OK;
    }

    STDMETHODIMP SetRate(double rate) override { return rate == 1.0 ? S_OK : E_INVALIDARG; }
    STDMETHODIMP GetRate(double* rate) override { return Answer(rate, 1.0); }
    STDMETHODIMP GetPreroll(LONGLONG* preroll) override { return Answer(preroll, 0); }

protected:
    template <class T>
    static HRESULT Answer(T* out, const std::type_identity_t<T>& value)
    {
        RETURN_IF_NULL(out);
        *out = value;
        return S_OK;
    }

private:
    static constexpr DWORD kCapabilities = AM_SEEKING_CanSeekAbsolute | AM_SEEKING_CanSeekForwards |
                                           AM_SEEKING_CanSeekBackwards | AM_SEEKING_CanGetCurrentPos |
                                           AM_SEEKING_CanGetStopPos | AM_SEEKING_CanGetDuration;

    /// Null stands for the format in use.
    static bool IsMediaTime(const GUID* format) { return !format || *format == TIME_FORMAT_MEDIA_TIME; }
};

/// Passes seeking on to the objects that SeekTargets names: for a renderer or an output pin, the pins upstream of it.
template <class Base>
class SeeksThrough : public Seekable<Base> {
public:
    using Seekable<Base>::Seekable;

    STDMETHODIMP GetDuration(LONGLONG* duration) override
    try {
        return GetLongestDuration(SeekTargets(), duration);
    }
    CATCH_RETURN()

    STDMETHODIMP GetPositions(LONGLONG* current, LONGLONG* stop) override
    try {
        return GetWidestPositions(SeekTargets(), current, stop);
    }
    CATCH_RETURN()

    STDMETHODIMP SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG* stop, DWORD stopFlags) override
    try {
        return SetAllPositions(SeekTargets(), current, currentFlags, stop, stopFlags);
    }
    CATCH_RETURN()

protected:
    virtual SeekTargetList SeekTargets() = 0;
};
