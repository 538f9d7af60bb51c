#pragma once

#include "Qelvo2/writers/Recording.h"
#include "platform/filterbase/Seeking.h"
#include "platform/support/Bstr.h"

#include <zar9/filters/Muxers.h>

/// The end of a graph, with a spare input and a position.
struct FakeSink : Seekable<RecordingFilter> {
    FakeSink() { AddSpareInput(); }

    STDMETHODIMP GetDuration(LONGLONG* duration) override { return Answer(duration, 9000); }
    STDMETHODIMP GetPositions(LONGLONG* current, LONGLONG*) override { return Answer(current, position); }
    STDMETHODIMP SetPositions(LONGLONG* current, DWORD, LONGLONG* stop, DWORD) override
    {
        // Noted by name, not by slot: 5 and 9000 give "seek(5,9000)". Both pointers are read, so
        // neither may be null.
        return Note(FormatText("seek(%d,%d)", int(*current), int(*stop)));
    }

    // For a test to set. A seek leaves it alone, so GetPositions goes on reporting the old value.
    LONGLONG position = 0;
};

/// Knows only the older way to name a file.
template <class Interface = IFileSinkFilter>
struct FakeFileSink : Implements<FakeSink, Interface> {
    // Leaves no note; the path is copied into the field and must not be null.
    STDMETHODIMP SetFileName(LPCOLESTR path, const AM_MEDIA_TYPE*) override { return file = path, S_OK; }
    STDMETHODIMP GetCurFile(LPOLESTR* path, AM_MEDIA_TYPE*) override { return CopyToTaskMemory(file, path); }

    std::wstring file;
};

struct FakeMuxer : FakeFileSink<IFileSinkFilter2> {
    STDMETHODIMP SetMode(DWORD flags) override { return mode = flags, S_OK; }
    STDMETHODIMP GetMode(DWORD*) override { return E_NOTIMPL; }

    DWORD mode = 0;
};

struct FakeAviMuxer : Offering<FakeMuxer, IZAR9FileSizeLimit> {
    RECORD_CALL(IZAR9FileSizeLimit, SetLimit, LONGLONG)
};

struct FakeAsfMuxer : Offering<FakeAviMuxer, IZAR9AsfWriterProfile, IZAR9AsfWriterControl> {
    // The vectors keep their entries, so GetStreamCount still counts streams added before.
    STDMETHODIMP ClearStreams() override { return Note(SlotOf(&IZAR9AsfWriterProfile::ClearStreams)); }
    STDMETHODIMP GetStreamCount(ULONG* count) override
    {
        *count = ULONG(video.size() + audio.size());
        return Note(SlotOf(&IZAR9AsfWriterProfile::GetStreamCount));
    }
    STDMETHODIMP AddVideoStream(AsfVideoRecord stream) override
    {
        // Stored before Note answers, so a refused stream is listed too.
        video.push_back(stream);
        return Note(SlotOf(&IZAR9AsfWriterProfile::AddVideoStream));
    }
    STDMETHODIMP AddAudioStream(AsfAudioRecord stream) override
    {
        audio.push_back(stream);
        return Note(SlotOf(&IZAR9AsfWriterProfile::AddAudioStream));
    }
    STDMETHODIMP Interrupt() override { return ++interruptions, E_FAIL; }

    std::vector<AsfVideoRecord> video;
    std::vector<AsfAudioRecord> audio;
    // Atomic, so that a test can read it while another thread calls Interrupt.
    std::atomic<int> interruptions = 0;
};

// The bool is noted as 0 or 1 and the metadata as plain text, which must not be null because it
// becomes a std::string.
struct FakeMp4Muxer : Offering<FakeFileSink<>, IZAR9Mp4MuxerConfig, IZAR9Mp4MuxerMetadata> {
    RECORD_CALL(IZAR9Mp4MuxerConfig, SetMode, Mp4Mode)
    RECORD_CALL(IZAR9Mp4MuxerConfig, SetSizeLimit, LONGLONG)
    RECORD_CALL(IZAR9Mp4MuxerConfig, SetHintTracks, bool)
    RECORD_CALL(IZAR9Mp4MuxerConfig, AddChapter, LONGLONG)
    RECORD_CALL(IZAR9Mp4MuxerMetadata, SetArtist, const char*)
    RECORD_CALL(IZAR9Mp4MuxerMetadata, SetTitle, const char*)
    RECORD_CALL(IZAR9Mp4MuxerMetadata, SetComment, const char*)
};

// The two interfaces report different amounts, so a result tells which one was asked. The
// 5,000,000 kilobytes come to 5,120,000,000 bytes, more than 32 bits can hold.
struct FakeMpegMuxer : Offering<FakeFileSink<>, IZAR9MpegMuxerConfig, IZAR9MpegMuxerStatistics> {
    RECORD_CALL(IZAR9MpegMuxerConfig, SetOptions, LONG)
    RECORD_CALL(IZAR9MpegMuxerConfig, SetMode, MpegMuxerMode)
    RECORD_CALL(IZAR9MpegMuxerConfig, SetSizeLimit, LONG)
    STDMETHODIMP GetKilobytesWritten(ULONG* kilobytes) override
    {
        *kilobytes = 5'000'000;
        return Note(SlotOf(&IZAR9MpegMuxerConfig::GetKilobytesWritten));
    }
    STDMETHODIMP GetBytesWritten(LONGLONG* bytes, LONG) override { return Answer(bytes, 77); }
};

struct FakeAudioMuxer : Offering<FakeMuxer, IZAR9AudioWriterConfig, IZAR9AudioWriterTags, IZAR9AudioWriterWMAConfig> {
    STDMETHODIMP SetOutputFormat(GUID value) override
    {
        // The assignment is itself the argument, so the format is stored even if the call is
        // refused. The note has just the first field of the GUID, as eight hex digits.
        return Note(SlotOf(&IZAR9AudioWriterConfig::SetOutputFormat), format = value);
    }
    STDMETHODIMP GetOutputFormat(GUID* value) override { return Answer(value, format); }
    STDMETHODIMP GetBytesWritten(LONGLONG* bytes) override
    {
        *bytes = 1234;
        return Note(SlotOf(&IZAR9AudioWriterConfig::GetBytesWritten));
    }
    STDMETHODIMP SetTag(const char* name, const char* value) override
    {
        return Note(SlotOf(&IZAR9AudioWriterTags::SetTag), name, value);
    }
    STDMETHODIMP SetEncoding(const LONG* rate, const LONG* channels, const LONG* bits, const LONG* tag,
                             const LONG* bitrate, const LONG* least, const LONG* most, const LONG* variable,
                             const LONG* passes, void* reserved) override
    {
        // The nine values are read through their pointers, so none of these may be null. Only
        // reserved may be, and it is noted as 0 or 1.
        return Note(SlotOf(&IZAR9AudioWriterWMAConfig::SetEncoding), *rate, *channels, *bits, *tag, *bitrate, *least,
                    *most, *variable, *passes, reserved != nullptr);
    }

    GUID format{};
};
