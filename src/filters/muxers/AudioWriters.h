/*
 * Declares two muxers with a single input each, one for audio files in a selectable container and
 * one that discards its input or writes FLAC. Both steer the shared CMuxer through overrides:
 * ChooseFormat names the container, and Discards or EncodingFor adjusts what happens to the data.
 */
#pragma once

#include "filters/muxers/Muxer.h"
#include "filters/muxers/WindowsMedia.h"

#include <zar9/filters/Muxers.h>

class CAudioWriter final
    : public Implements<CMuxer, IZAR9AudioWriterConfig, IZAR9AudioWriterTags, IZAR9AudioWriterWMAConfig> {
public:
    CAudioWriter(REFCLSID clsid, IUnknown* outer) : Implements(clsid, outer, Inputs::One) {}

    STDMETHODIMP SetOutputFormat(GUID format) override;
    STDMETHODIMP GetOutputFormat(GUID* format) override;
    STDMETHODIMP GetBytesWritten(LONGLONG* bytes) override { return Answer(bytes, BytesWritten()); }
    STDMETHODIMP SetTag(const char* name, const char* value) override { return StoreTag(name, value); }
    STDMETHODIMP SetEncoding(const LONG* sampleRate, const LONG* channels, const LONG*, const LONG*,
                             const LONG* bitrate, const LONG*, const LONG*, const LONG*, const LONG*, void*) override;

private:
    const OutputFormat& ChooseFormat(const std::vector<AVCodecID>& codecs) const override;
    std::optional<EncoderSetup> EncodingFor(const RawStream& input, size_t ordinal) const override;

    // Has to be a GUID that FindFormat knows, because ChooseFormat dereferences the result
    // unchecked.
    GUID m_format = kAudioFileWave;
    // Bitrate, sample rate and channels, in that order. EncodingFor hands this out only while
    // m_format is WMA.
    EncoderSetup m_wma = WmaSetup(128'000, 0, 2);
};

/// Discards whatever it is given, or with a file name writes FLAC.
class CTestRenderer final : public CMuxer {
public:
    CTestRenderer(REFCLSID clsid, IUnknown* outer) : CMuxer(clsid, outer, Inputs::One) {}

    /// With an input of FORMAT_ZAR9FLAC the position is in bytes, at that format's byte rate.
    STDMETHODIMP GetCurrentPosition(LONGLONG* current) override;

private:
    const OutputFormat& ChooseFormat(const std::vector<AVCodecID>&) const override { return output_format::kFlac; }
    // The file name alone decides, so giving one turns the renderer into a FLAC writer.
    bool Discards() const override { return !HasFileName(); }
};
