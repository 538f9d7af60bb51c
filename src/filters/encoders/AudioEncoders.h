/*
 * Declares the sound encoder filters, which differ in the settings they take and in the setup they
 * make of them. Those with settings start from defaults, so Setup can run before any setter is
 * called. The Setup overrides are private because CEncoder calls them through its own virtual
 * method.
 */
#pragma once

#include "filters/encoders/Encoder.h"

/// The sample rate decides the version, and a bitrate that the version lacks becomes the nearest that it has.
class CMpegAudioEncoder final : public Implements<CAudioEncoder, IZAR9MpegAudioEncoderConfig> {
public:
    using Implements::Implements;

    STDMETHODIMP SetVersion(MpegAudioVersion version) override;
    STDMETHODIMP SetLayer(MpegAudioLayer layer) override;
    STDMETHODIMP SetChannelMode(MpegAudioChannelMode mode) override;
    STDMETHODIMP SetBitrate(LONG kilobitsPerSecond) override;
    STDMETHODIMP SetRateMode(MpegAudioRateMode mode) override;

private:
    EncoderSetup Setup(const RawStream& input) const override;
    EncoderSetup Layer3Setup(const RawStream& input) const;

    MpegAudioLayer m_layer = MpegAudioLayer::Layer3;
    MpegAudioChannelMode m_channelMode = MpegAudioChannelMode::JointStereo;
    // As asked for, so that a later change of layer or sample rate starts from the wish and not
    // from a rounded value.
    LONG m_kilobitsPerSecond = 128;
    MpegAudioRateMode m_rateMode = MpegAudioRateMode::Constant;
};

class CAacEncoder final : public Implements<CAudioEncoder, IZAR9AACEncoderConfig> {
public:
    using Implements::Implements;

    STDMETHODIMP SetBitrate(LONG bitsPerSecond) override;
    STDMETHODIMP SetQuality(LONG quality) override;
    // Setup has no peak to pass on, so a real value is refused.
    STDMETHODIMP SetPeakBitrate(LONG bitsPerSecond) override
    {
        return bitsPerSecond == kEncoderValueUnset ? S_OK : E_NOTIMPL;
    }

private:
    EncoderSetup Setup(const RawStream& input) const override;

    // Both setters replace the whole of it, so the last call decides. A quality sets the flag, and
    // Setup then multiplies by the number of channels.
    struct Rate {
        LONG bitsPerSecond;
        bool isPerChannel;
    } m_rate = {128'000, false};
};

class CVorbisEncoder final : public Implements<CAudioEncoder, IZAR9OGGEncoderConfig> {
public:
    using Implements::Implements;

    STDMETHODIMP SetRate(LONG minimum, LONG nominal, LONG maximum, LONG quality) override;

private:
    EncoderSetup Setup(const RawStream& input) const override;

    // Replaced as a whole by SetRate. Setup takes a bound of 0 or less as no bound, and a quality
    // below 0 as none given.
    struct Rate {
        LONG minimum;
        LONG nominal;
        LONG maximum;
        LONG quality;
    } m_rate = {kEncoderValueUnset, kEncoderValueUnset, kEncoderValueUnset, kEncoderValueUnset};
};

class CAdpcmEncoder : public Implements<CAudioEncoder, IZAR9AudioEncoderConfig> {
public:
    using Implements::Implements;

    STDMETHODIMP SetOutputFormat(AdpcmFormat format) override;

private:
    EncoderSetup Setup(const RawStream& input) const override;

    AdpcmFormat m_format = AdpcmFormat::Ima;
};

class CAmrEncoder final : public CAudioEncoder {
public:
    using CAudioEncoder::CAudioEncoder;

private:
    EncoderSetup Setup(const RawStream& input) const override;
};

class CFlacEncoder final : public CAudioEncoder {
public:
    using CAudioEncoder::CAudioEncoder;

private:
    EncoderSetup Setup(const RawStream& input) const override;
    // Puts a second type in front of the one that CEncoder offers.
    MediaTypes OutputTypes() override;
};
