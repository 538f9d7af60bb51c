// How the muxers are configured. Settings count from the next start of the graph.
// Narrow texts are UTF-8, or else in the ANSI code page.
#pragma once

#include <zar9/Com.h>

#include <cstddef>

/// Offered by the AVI and ASF muxers.
ZAR9_INTERFACE_ID(IZAR9FileSizeLimit, "{C8325861-3B95-4F72-B394-FC735CF60B91}")
struct IZAR9FileSizeLimit : IUnknown {
    /// The output is split into files below this size: name.avi, name_002.avi and so on. 0 is no limit.
    virtual HRESULT STDMETHODCALLTYPE SetLimit(LONGLONG bytes) = 0;
};

enum class Mp4Mode : LONG { Mp4 = 1, ThreeGpp = 2, Psp = 3, ThreeGpp2 = 4, Vodafone = 5, DoCoMo = 6 };

/// Offered by the MP4 muxer.
ZAR9_INTERFACE_ID(IZAR9Mp4MuxerConfig, "{DC7A83FB-BA7E-4174-9A0D-0149393DDDD6}")
struct IZAR9Mp4MuxerConfig : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Reserved3() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE SetMode(Mp4Mode mode) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved5() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE SetSizeLimit(LONGLONG bytes) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved7() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE SetHintTracks(bool enable) = 0;
    /// In units of 100 ns from the start of the output; in any order.
    virtual HRESULT STDMETHODCALLTYPE AddChapter(LONGLONG start) = 0;
};

/// Offered by the MP4 muxer. An empty text leaves the tag as it is.
ZAR9_INTERFACE_ID(IZAR9Mp4MuxerMetadata, "{4E968683-F040-41D2-B1DA-0D35881C499C}")
struct IZAR9Mp4MuxerMetadata : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Reserved3() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved4() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved5() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved6() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved7() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved8() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved9() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved10() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved11() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved12() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved13() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE SetArtist(const char* artist) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetTitle(const char* title) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetComment(const char* comment) = 0;
};

enum class MpegMuxerMode : LONG { Mpeg1 = 1, Vcd = 2, Mpeg2 = 3, Svcd = 4, Mvcd = 5, Dvd = 6, TransportStream = 7 };

/// Offered by the MPEG muxer.
ZAR9_INTERFACE_ID(IZAR9MpegMuxerConfig, "{D6B597D4-78C8-443A-BDC7-5E7D3A4DE66F}")
struct IZAR9MpegMuxerConfig : IUnknown {
    /// None are defined: 0.
    virtual HRESULT STDMETHODCALLTYPE SetOptions(LONG options) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved4() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE SetMode(MpegMuxerMode mode) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved6() { return E_NOTIMPL; }
    /// 0 is no limit.
    virtual HRESULT STDMETHODCALLTYPE SetSizeLimit(LONG kilobytes) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved8() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE GetKilobytesWritten(ULONG* kilobytes) = 0;
};

/// Offered by the MPEG muxer.
ZAR9_INTERFACE_ID(IZAR9MpegMuxerStatistics, "{6F8437C2-0D71-46E7-BBB0-5A3FFCEAA45E}")
struct IZAR9MpegMuxerStatistics : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetBytesWritten(LONGLONG* bytes, LONG reserved) = 0;
};

struct AsfVideoRecord {
    DWORD size;   ///< Of this record.
    LONG encode;  ///< Whether the muxer encodes the stream itself.
    GUID subtype; ///< Of the codec.
    BYTE reserved24[324];
    LONG bitrate;      ///< In bit/s.
    LONG bufferWindow; ///< In milliseconds.
    LONG quality;      ///< Up to 100.
    double frameRate;
    LONG width;
    LONG height;
    LONG aspectX; ///< Of the picture.
    LONG aspectY;
    LONG keyFrameInterval; ///< In frames.
    BYTE reserved388[32];
    DWORD extraDataSize;
    BYTE extraData[512];
};

static_assert(sizeof(AsfVideoRecord) == 936);
static_assert(offsetof(AsfVideoRecord, bitrate) == 348 && offsetof(AsfVideoRecord, frameRate) == 360);
static_assert(offsetof(AsfVideoRecord, keyFrameInterval) == 384 && offsetof(AsfVideoRecord, extraDataSize) == 420);

/// A WAVEFORMATEX, and room for what may follow it.
struct AsfAudioFormat {
    WORD formatTag;
    WORD channels;
    DWORD samplesPerSecond;
    DWORD bytesPerSecond;
    WORD blockAlign;
    WORD bitsPerSample;
    WORD extraDataSize;
    BYTE extraData[494];
};

struct AsfAudioRecord {
    DWORD size;   ///< Of this record.
    LONG encode;  ///< Whether the muxer encodes the stream itself.
    GUID subtype; ///< Of the codec.
    BYTE reserved24[324];
    LONG bufferWindow; ///< In milliseconds.
    BYTE reserved352[20];
    DWORD formatSize; ///< How much of `format` is in use.
    AsfAudioFormat format;
};

static_assert(sizeof(AsfAudioRecord) == 888 && offsetof(AsfAudioFormat, extraData) == 18);
static_assert(offsetof(AsfAudioRecord, bufferWindow) == 348 && offsetof(AsfAudioRecord, format) == 376);

/// Offered by the ASF muxer. The records say how its uncompressed inputs of each kind are encoded, in their order.
ZAR9_INTERFACE_ID(IZAR9AsfWriterProfile, "{C334E941-3AF6-43ED-8112-13DA5FB43DFA}")
struct IZAR9AsfWriterProfile : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE ClearStreams() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved4() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE GetStreamCount(ULONG* count) = 0;
    virtual HRESULT STDMETHODCALLTYPE AddVideoStream(AsfVideoRecord record) = 0;
    virtual HRESULT STDMETHODCALLTYPE AddAudioStream(AsfAudioRecord record) = 0;
};

/// Offered by the ASF muxer.
ZAR9_INTERFACE_ID(IZAR9AsfWriterControl, "{EDC846D3-7E03-4495-B486-79B52FB9E942}")
struct IZAR9AsfWriterControl : IUnknown {
    /// Announces a stop, from any thread: the muxer takes no more input until the graph starts again.
    virtual HRESULT STDMETHODCALLTYPE Interrupt() = 0;
};

inline constexpr GUID kAudioFileMpeg = "{B2A21E65-AB7C-4A27-9A61-522C83121C19}"_guid;
inline constexpr GUID kAudioFileOgg = "{BCA934C5-8BF8-4240-B412-DD3B2C787E94}"_guid;
inline constexpr GUID kAudioFileWma = "{1ED75155-991B-416A-B1DE-DAD4A62FF139}"_guid;
inline constexpr GUID kAudioFileWave = "{FAD40D11-DD16-4DBA-8B86-2E7910EB78F8}"_guid;

/// Offered by the audio writer.
ZAR9_INTERFACE_ID(IZAR9AudioWriterConfig, "{D5F0AADD-EB7B-4ECE-A6AF-33D75CCDCB7A}")
struct IZAR9AudioWriterConfig : IUnknown {
    /// One of the kAudioFile... values.
    virtual HRESULT STDMETHODCALLTYPE SetOutputFormat(GUID format) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetOutputFormat(GUID* format) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved5() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE GetBytesWritten(LONGLONG* bytes) = 0;
};

/// Offered by the audio writer.
ZAR9_INTERFACE_ID(IZAR9AudioWriterTags, "{6B82303A-B0C7-447E-820C-C82A7E34CE9E}")
struct IZAR9AudioWriterTags : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetTag(const char* name, const char* value) = 0;
};

/// Offered by the audio writer.
ZAR9_INTERFACE_ID(IZAR9AudioWriterWMAConfig, "{C0E64BD3-F644-40E6-9239-1200237C762F}")
struct IZAR9AudioWriterWMAConfig : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Reserved3() { return E_NOTIMPL; }
    /// Bitrates are in bit/s.
    virtual HRESULT STDMETHODCALLTYPE SetEncoding(const LONG* sampleRate, const LONG* channels,
                                                  const LONG* bitsPerSample, const LONG* formatTag, const LONG* bitrate,
                                                  const LONG* minimumBitrate, const LONG* maximumBitrate,
                                                  const LONG* variableBitrate, const LONG* passes, void* reserved) = 0;
};
