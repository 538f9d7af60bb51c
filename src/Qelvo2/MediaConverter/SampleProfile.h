#pragma once

#include "Qelvo2/MediaConverter/PublicObject.h"
#include "Qelvo2/settings/Profile.h"

#include <zar9/Profiles.h>

class CZAR9MediaConverterSampleProfileImpl : public CPublicObject<IZAR9MediaConverterSampleProfile> {
public:
    CZAR9MediaConverterSampleProfileImpl();

    STDMETHODIMP SetProfile(BSTR pathOrXml) override;
    STDMETHODIMP CreateDeviceProfile(LONG device) override;
    STDMETHODIMP GetXML(BSTR* xml) override;
    STDMETHODIMP ApplySettings() override;
    STDMETHODIMP RecreateProfile() override;
    STDMETHODIMP SetQualityLevel(LONG level) override;
    STDMETHODIMP SetResizeSize(LONG width, LONG height) override;
    STDMETHODIMP SetPassCount(LONG passes) override;
    STDMETHODIMP SetAudioBitrate(LONG stream, LONG bitrate) override;
    STDMETHODIMP SetAudioStereoMode(LONG stream, LONG mode) override;
    STDMETHODIMP SetAudioSampleRate(LONG stream, LONG rate) override;
    STDMETHODIMP SetVideoBitrate(LONG bitrate) override;
    STDMETHODIMP SetSplittingSize(LONGLONG megabytes) override;
    STDMETHODIMP SetFrameRate(double framesPerSecond) override;

private:
    /// What ApplySettings needs to call a setter again.
    template <class Value>
    struct Remembered {
        bool given = false; ///< The setter was called, even if it refused.
        Value value{};      ///< The last that it accepted.
    };

    struct Size {
        LONG width;
        LONG height;
    };

    /// Also the device of a loaded profile.
    static constexpr LONG kNoDevice = 0;

    template <class Value, class Change>
    HRESULT Adjust(Remembered<Value>& setting, Value value, Change change);
    void DiscardProfile();

    CriticalSection m_lock;
    std::unique_ptr<CQelvoBEProfile> m_profile;
    LONG m_device = kNoDevice;

    bool m_replaysAll = false;
    Remembered<LONG> m_quality;
    Remembered<Size> m_size;
    Remembered<LONG> m_videoBitrate;
    Remembered<LONG> m_audioBitrate;
    Remembered<LONGLONG> m_splittingSize;
    Remembered<double> m_frameRate;
    Remembered<LONG> m_passes;
    Remembered<LONG> m_stereoMode;
    Remembered<LONG> m_sampleRate;
};
