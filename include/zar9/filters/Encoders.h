// How the encoders are configured. Settings count from the next start of the graph.
#pragma once

#include <zar9/Com.h>

#include <cstddef>

enum class EncoderPass : LONG { Only = 0, First = 1, Second = 2 };

enum class Mpeg4Command : LONG { Read = 3, Write = 5 };

inline constexpr LONG kMpeg4RecordVersion = 5;

struct Mpeg4EncoderRecord {
    LONG version;          ///< kMpeg4RecordVersion.
    LONG profile;          ///< 0 unrestricted, 1 hand-held, 2 portable, 3 home theatre, 4 high definition.
    LONG quantizationMode; ///< 0 H.263, 1 MPEG.
    LONG reserved12;
    LONG useBFrames;
    LONG maxBFrames;
    EncoderPass pass; ///< The record of a second pass says nothing else: the values of the first stay in force.
    LONG useQuantizer;
    LONG bitrate;             ///< In kbit/s.
    float quantizer;          ///< From 1 (finest) to 31.
    char statisticsFile[260]; ///< In the ANSI code page; for a first pass.
    LONG quality;             ///< From 0 (highest) to 5 (fastest).
    LONG keyFrameInterval;    ///< In frames.
    LONG motionSearchRange;   ///< 127.
    LONG reserved312[2];
    LONG quarterPixel;
    LONG reserved324[4];
    LONG interlaced; ///< 0 progressive, 1 top field first, 2 bottom field first.
    LONG reserved344[10];
    LONG fourcc; ///< 0 ZAR9, 1 DX50, 2 XVID, 3 MP4V, 4 MP4S.
    LONG reserved388;
    float rateDeviation;    ///< From 0 to 1.
    LONG psychovisualLevel; ///< From 0 (off) to 4.
    LONG pixelAspectX;      ///< 1; the media type has the last word on the shape of the pixels.
    LONG pixelAspectY;      ///< 1.
    LONG reserved408;
    LONG contentType; ///< 0 generic, 1 film, 2 cartoon.
    LONG reserved416;
};

static_assert(sizeof(Mpeg4EncoderRecord) == 420);
static_assert(offsetof(Mpeg4EncoderRecord, pass) == 24 && offsetof(Mpeg4EncoderRecord, statisticsFile) == 40);
static_assert(offsetof(Mpeg4EncoderRecord, quality) == 300 && offsetof(Mpeg4EncoderRecord, quarterPixel) == 320);
static_assert(offsetof(Mpeg4EncoderRecord, interlaced) == 340 && offsetof(Mpeg4EncoderRecord, fourcc) == 384);
static_assert(offsetof(Mpeg4EncoderRecord, pixelAspectX) == 400 && offsetof(Mpeg4EncoderRecord, contentType) == 412);

/// Offered by the MPEG-4 encoder.
ZAR9_INTERFACE_ID(IZAR9VideoEncoderConfig, "{4444BBA8-4D61-492B-B650-EE19B5E69801}")
struct IZAR9VideoEncoderConfig : IUnknown {
    /// Read fills the record with the settings in force, Write replaces them.
    virtual HRESULT STDMETHODCALLTYPE Configure(Mpeg4Command command, Mpeg4EncoderRecord* record, void* reserved) = 0;
};

/// The values of eRateControlMode in the H.264 encoder's document.
enum class AvcRateControl : LONG {
    AverageBitrate = 0,
    ConstantQuantizer = 100,
    ConstantQuality = 200,
    FirstPass = 300,
    SecondPass = 400,
};

/// Offered by the H.264 encoder.
ZAR9_INTERFACE_ID(IZAR9AVCEncoderConfig, "{872BA198-578D-472D-B91A-A2CD7F0168C2}")
struct IZAR9AVCEncoderConfig : IUnknown {
    /// A ZAR9x2PropertyAVCProfile as XML, widened byte by byte with the ANSI code page.
    virtual HRESULT STDMETHODCALLTYPE SetSettings(BSTR document) = 0;
};

/// Offered by the FLV encoder.
ZAR9_INTERFACE_ID(IZAR9FLVEncoderConfig, "{BF496285-29A0-4F8F-81DC-A540A8A5E3C0}")
struct IZAR9FLVEncoderConfig : IUnknown {
    /// A ZAR9x2FLVEncoderDoc as XML.
    virtual HRESULT STDMETHODCALLTYPE SetSettings(const WCHAR* document) = 0;
};

enum class MjpegRateMode : LONG { Bitrate = 1 };

/// Offered by the MJPEG encoder.
ZAR9_INTERFACE_ID(IZAR9MJPEGEncoderConfig, "{E402F7B4-4A08-4B87-AF33-EC9EF7D9ECE4}")
struct IZAR9MJPEGEncoderConfig : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Reserved3() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved4() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE SetRateMode(MjpegRateMode mode) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved6() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE SetBitrate(LONG kilobitsPerSecond) = 0;
};

enum class MpegVideoVersion : LONG { Mpeg1 = 1, Mpeg2 = 2 };
enum class MpegVideoProfile : LONG { Main = 4 };
enum class MpegVideoLevel : LONG { Main = 8 };
enum class MpegVideoRateMode : LONG { Constant = 1, Variable = 2, Average = 3 };

/// Offered by the MPEG-1/2 video encoder.
ZAR9_INTERFACE_ID(IZAR9MpegVideoEncoderConfig, "{2B94C689-741E-4587-8F7B-47FEC3FF0904}")
struct IZAR9MpegVideoEncoderConfig : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetVersion(MpegVideoVersion version) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved4() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE SetProfile(MpegVideoProfile profile) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved6() { return E_NOTIMPL; }
    /// A picture too large for the level raises it.
    virtual HRESULT STDMETHODCALLTYPE SetLevel(MpegVideoLevel level) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved8() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE SetBitrate(LONG kilobitsPerSecond) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved10() { return E_NOTIMPL; }
    /// From one I- or P-frame to the next: 1 means no B-frames.
    virtual HRESULT STDMETHODCALLTYPE SetReferenceDistance(LONG frames) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved12() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE SetKeyFrameInterval(LONG frames) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved14() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved15() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved16() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved17() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved18() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved19() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved20() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved21() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved22() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE SetRateMode(MpegVideoRateMode mode) = 0;
};

/// MPEG-1 has the sample rates from 32 to 48 kHz, MPEG-2 half of those and MPEG-2.5 a quarter.
enum class MpegAudioVersion : LONG { Mpeg1 = 1, Mpeg2 = 2, Mpeg25 = 3 };
enum class MpegAudioLayer : LONG { Layer2 = 2, Layer3 = 3 };
enum class MpegAudioChannelMode : LONG { Stereo = 0, JointStereo = 1, DualChannel = 2, Mono = 3 };
enum class MpegAudioRateMode : LONG { Constant = 1, Average = 2, Variable = 3 };

/// Offered by the MPEG audio encoder.
ZAR9_INTERFACE_ID(IZAR9MpegAudioEncoderConfig, "{ABC40974-CBA6-4CF9-8310-96E59FFBFE9E}")
struct IZAR9MpegAudioEncoderConfig : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetVersion(MpegAudioVersion version) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved4() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE SetLayer(MpegAudioLayer layer) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved6() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE SetChannelMode(MpegAudioChannelMode mode) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved8() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE SetBitrate(LONG kilobitsPerSecond) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved10() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved11() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved12() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved13() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved14() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved15() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved16() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved17() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved18() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved19() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved20() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE SetRateMode(MpegAudioRateMode mode) = 0;
};

enum class AdpcmFormat : LONG { Ima = 0x11, G726 = 0x45 };

/// Offered by the ADPCM encoder.
ZAR9_INTERFACE_ID(IZAR9AudioEncoderConfig, "{529A3EC4-3397-415D-B873-23A265556FCA}")
struct IZAR9AudioEncoderConfig : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetOutputFormat(AdpcmFormat format) = 0;
};

/// Leaves a value of the AAC or Vorbis encoder to the encoder.
inline constexpr LONG kEncoderValueUnset = -1;

/// Offered by the AAC encoder. Of bitrate and quality, the one set last counts.
ZAR9_INTERFACE_ID(IZAR9AACEncoderConfig, "{4F464646-6397-40AC-AFFF-664E1A0AAB38}")
struct IZAR9AACEncoderConfig : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Reserved3() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved4() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved5() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved6() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved7() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved8() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved9() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved10() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved11() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE SetBitrate(LONG bitsPerSecond) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved13() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved14() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Reserved15() { return E_NOTIMPL; }
    /// From 1 to 100.
    virtual HRESULT STDMETHODCALLTYPE SetQuality(LONG quality) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved17() { return E_NOTIMPL; }
    /// kEncoderValueUnset makes the bitrate an average.
    virtual HRESULT STDMETHODCALLTYPE SetPeakBitrate(LONG bitsPerSecond) = 0;
};

inline constexpr LONG kBestVorbisQuality = 1000;

/// Offered by the Vorbis encoder.
ZAR9_INTERFACE_ID(IZAR9OGGEncoderConfig, "{EC0E4E48-2380-4A1E-A747-FEE20685C3A5}")
struct IZAR9OGGEncoderConfig : IUnknown {
    /// Bitrates in bit/s and a quality from 0 to kBestVorbisQuality; each may be kEncoderValueUnset.
    virtual HRESULT STDMETHODCALLTYPE SetRate(LONG minimum, LONG nominal, LONG maximum, LONG quality) = 0;
};

/// The format type of the FLAC encoder's output. Its block begins with a WAVEFORMATEX, whose bytes per second are
/// those of the sound before encoding.
inline constexpr GUID FORMAT_ZAR9FLAC = "{1CDC48AC-4C24-4B8B-982B-7007A29D83C4}"_guid;
