/*
 * Gives the shared CMuxer its COM faces for AVI, FLV, MP4, MPEG and ASF. Each class stores what
 * its interfaces set and answers CMuxer's question for a format through ChooseFormat; the MPEG and
 * ASF classes also name encoders through EncodingFor. Apart from the ASF profile's Add, the
 * setters hand their values to the Store helpers or just check them.
 */
#pragma once

#include "filters/muxers/Muxer.h"

#include <zar9/filters/Muxers.h>

class CAviMuxer final : public Implements<CMuxer, IZAR9FileSizeLimit> {
public:
    using Implements::Implements;

    STDMETHODIMP SetLimit(LONGLONG bytes) override { return StoreSizeLimit(bytes); }

private:
    const OutputFormat& ChooseFormat(const std::vector<AVCodecID>&) const override { return output_format::kAvi; }
};

class CFlvMuxer final : public CMuxer {
public:
    using CMuxer::CMuxer;

private:
    const OutputFormat& ChooseFormat(const std::vector<AVCodecID>&) const override { return output_format::kFlv; }
};

// SetMode exists in CMuxer too, and the overload here would hide it without the using declaration.
class CMp4Muxer final : public Implements<CMuxer, IZAR9Mp4MuxerConfig, IZAR9Mp4MuxerMetadata> {
public:
    using CMuxer::SetMode;
    using Implements::Implements;

    // Modes up to DoCoMo are allowed, but only Mp4, Psp and ThreeGpp2 have cases of their own in
    // ChooseFormat; the others become plain 3GP.
    STDMETHODIMP SetMode(Mp4Mode mode) override { return StoreBetween(m_mode, mode, Mp4Mode::Mp4, Mp4Mode::DoCoMo); }
    STDMETHODIMP SetSizeLimit(LONGLONG bytes) override { return StoreSizeLimit(bytes); }
    // Takes effect in Mp4 mode alone, and there only without AMR sound.
    STDMETHODIMP SetHintTracks(bool enable) override { return Store(m_hasHintTracks, enable); }
    STDMETHODIMP AddChapter(LONGLONG start) override { return StoreChapter(start); }

    STDMETHODIMP SetArtist(const char* artist) override { return StoreTag("artist", artist); }
    STDMETHODIMP SetTitle(const char* title) override { return StoreTag("title", title); }
    STDMETHODIMP SetComment(const char* comment) override { return StoreTag("comment", comment); }

private:
    const OutputFormat& ChooseFormat(const std::vector<AVCodecID>& codecs) const override;

    Mp4Mode m_mode = Mp4Mode::Mp4;
    bool m_hasHintTracks = false;
};

class CMpegMuxer final : public Implements<CMuxer, IZAR9MpegMuxerConfig, IZAR9MpegMuxerStatistics> {
public:
    using CMuxer::SetMode;
    using Implements::Implements;

    // No option is supported, so 0 is the one value accepted.
    STDMETHODIMP SetOptions(LONG options) override { return options == 0 ? S_OK : E_INVALIDARG; }
    STDMETHODIMP SetMode(MpegMuxerMode mode) override;
    // The constant is 64 bits wide, which makes the product so as well: 4,194,304 kilobytes give
    // 4,294,967,296 bytes, more than a LONG could hold.
    STDMETHODIMP SetSizeLimit(LONG kilobytes) override { return StoreSizeLimit(kilobytes * kKilobyte); }
    STDMETHODIMP GetKilobytesWritten(ULONG* kilobytes) override
    {
        // Rounds down, so 1,535 bytes count as 1 kilobyte. The sum covers all files of the run,
        // not just the last.
        return Answer(kilobytes, ULONG(BytesWritten() / kKilobyte));
    }
    STDMETHODIMP GetBytesWritten(LONGLONG* bytes, LONG) override { return Answer(bytes, BytesWritten()); }

private:
    static constexpr int64_t kKilobyte = 1024;

    const OutputFormat& ChooseFormat(const std::vector<AVCodecID>& codecs) const override;
    std::optional<EncoderSetup> EncodingFor(const RawStream& input, size_t ordinal) const override;

    // Until SetMode is called, the output is an MPEG-2 program stream.
    MpegMuxerMode m_mode = MpegMuxerMode::Mpeg2;
};

/// Without a record, pictures are encoded at a bitrate that suits their size and sound stays PCM.
class CAsfMuxer final : public Implements<CMuxer, IZAR9AsfWriterProfile, IZAR9AsfWriterControl, IZAR9FileSizeLimit> {
public:
    CAsfMuxer(REFCLSID clsid, IUnknown* outer) : Implements(clsid, outer, Inputs::ManyOnOwnThreads) {}

    // Replaces the whole profile, so video and audio records go together.
    STDMETHODIMP ClearStreams() override { return Store(m_profile, {}); }
    STDMETHODIMP GetStreamCount(ULONG* count) override;
    STDMETHODIMP AddVideoStream(AsfVideoRecord record) override { return Add(m_profile.video, record); }
    STDMETHODIMP AddAudioStream(AsfAudioRecord record) override { return Add(m_profile.audio, record); }

    STDMETHODIMP Interrupt() override;
    STDMETHODIMP SetLimit(LONGLONG bytes) override { return StoreSizeLimit(bytes); }

private:
    const OutputFormat& ChooseFormat(const std::vector<AVCodecID>&) const override { return output_format::kAsf; }
    std::optional<EncoderSetup> EncodingFor(const RawStream& input, size_t ordinal) const override;

    // Shared by both kinds of record. The order of calls matters, as EncodingFor finds a record by
    // the ordinal of its input: the second video record serves ordinal 1.
    template <class Record>
    HRESULT Add(std::vector<Record>& records, const Record& record)
    try {
        // The caller fills in the size, so a record built to another layout is turned down before
        // it is stored.
        RETURN_HR_IF(E_INVALIDARG, record.size != sizeof record);
        // GetStreamCount takes the same lock, so it does not read a vector while it grows.
        const AutoLock lock(Lock());
        records.push_back(record);
        return S_OK;
    }
    // push_back can throw when memory runs out, and an exception must not cross a COM boundary; it
    // becomes an HRESULT.
    CATCH_RETURN()

    struct Profile {
        std::vector<AsfVideoRecord> video;
        std::vector<AsfAudioRecord> audio;
    } m_profile;
};
