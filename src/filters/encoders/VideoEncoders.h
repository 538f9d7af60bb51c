/*
 * Declares video encoder filters that each join the shared CVideoEncoder with a configuration
 * interface of their own. The public methods take settings from the application, and the private
 * Setup override translates the stored ones into an EncoderSetup for a given input. Setup is
 * const, so it can be called again without disturbing the configuration.
 */
#pragma once

#include "filters/encoders/Encoder.h"
#include "filters/encoders/SettingsDocument.h"

class CMpeg4Encoder final : public Implements<CVideoEncoder, IZAR9VideoEncoderConfig> {
public:
    using Implements::Implements;

    STDMETHODIMP Configure(Mpeg4Command command, Mpeg4EncoderRecord* record, void*) override;

private:
    EncoderSetup Setup(const RawStream& input) const override;
    static Mpeg4EncoderRecord DefaultRecord();

    // Starts from DefaultRecord, because a zeroed record would have neither a bitrate nor a
    // quantizer to encode with.
    Mpeg4EncoderRecord m_record = DefaultRecord();
};

class CAvcEncoder final : public Implements<CVideoEncoder, IZAR9AVCEncoderConfig> {
public:
    using Implements::Implements;
    ~CAvcEncoder() override;

    STDMETHODIMP SetSettings(BSTR document) override;

private:
    EncoderSetup Setup(const RawStream& input) const override;

    SettingsDocument m_settings;
    /// What the codec makes beside the statistics file, whose owner knows nothing of it.
    std::vector<std::wstring> m_sideFiles;
};

class CFlvEncoder final : public Implements<CVideoEncoder, IZAR9FLVEncoderConfig> {
public:
    using Implements::Implements;

    STDMETHODIMP SetSettings(const WCHAR* document) override;

private:
    EncoderSetup Setup(const RawStream& input) const override;

    // Empty until SetSettings succeeds. Numbers then read as 0 and texts as empty, so Setup falls
    // back to its own defaults, such as 500 kilobits.
    SettingsDocument m_settings;
};

class CMjpegEncoder final : public Implements<CVideoEncoder, IZAR9MJPEGEncoderConfig> {
public:
    using Implements::Implements;

    STDMETHODIMP SetRateMode(MjpegRateMode mode) override
    {
        // Nothing is stored, as the bitrate mode is the only one accepted.
        return mode == MjpegRateMode::Bitrate ? S_OK : E_INVALIDARG;
    }
    STDMETHODIMP SetBitrate(LONG kilobitsPerSecond) override;

private:
    EncoderSetup Setup(const RawStream& input) const override;

    LONG m_kilobitsPerSecond = 4000;
};

// Profile and level are merely compared with Main and not kept, since Setup leaves that choice to
// the codec. The other setters store their values for Setup.
class CMpegVideoEncoder final : public Implements<CVideoEncoder, IZAR9MpegVideoEncoderConfig> {
public:
    using Implements::Implements;

    STDMETHODIMP SetVersion(MpegVideoVersion version) override;
    STDMETHODIMP SetProfile(MpegVideoProfile profile) override
    {
        return profile == MpegVideoProfile::Main ? S_OK : E_INVALIDARG;
    }
    STDMETHODIMP SetLevel(MpegVideoLevel level) override { return level == MpegVideoLevel::Main ? S_OK : E_INVALIDARG; }
    STDMETHODIMP SetBitrate(LONG kilobitsPerSecond) override;
    STDMETHODIMP SetReferenceDistance(LONG frames) override;
    STDMETHODIMP SetKeyFrameInterval(LONG frames) override;
    STDMETHODIMP SetRateMode(MpegVideoRateMode mode) override;

private:
    EncoderSetup Setup(const RawStream& input) const override;

    MpegVideoVersion m_version = MpegVideoVersion::Mpeg2;
    LONG m_kilobitsPerSecond = 4000;
    // Two B-frames between references, as Setup subtracts one.
    LONG m_referenceDistance = 3;
    // A multiple of the reference distance: 15 frames hold five groups of three.
    LONG m_keyFrameInterval = 15;
    MpegVideoRateMode m_rateMode = MpegVideoRateMode::Constant;
};
