#pragma once

#include "Qelvo2/writers/Recording.h"

#include <zar9/filters/Encoders.h>

/// Takes anything and offers a type of its own, whatever the codec.
struct FakeEncoder : RecordingFilter {
    FakeEncoder()
    {
        AddInput();
        AddOutput({FakeVideoType(MEDIASUBTYPE_MJPG)});
    }
};

struct FakeMpeg4Encoder : Offering<FakeEncoder, IZAR9VideoEncoderConfig> {
    STDMETHODIMP Configure(Mpeg4Command command, Mpeg4EncoderRecord* settings, void* reserved) override
    {
        // Copied before a Read changes the caller's record, so the entry shows what was passed in.
        records.push_back(*settings);
        // A field that the caller leaves alone after a Read still holds -7 when the record comes
        // back in a later call.
        if (command == Mpeg4Command::Read)
            settings->bitrate = settings->reserved12 = -7;
        // The pointer is noted as 0 or 1, because its value would differ between runs.
        return Note(SlotOf(&IZAR9VideoEncoderConfig::Configure), command, reserved != nullptr);
    }

    std::vector<Mpeg4EncoderRecord> records;
};

template <class Config, class Text>
struct FakeDocumentEncoder : Offering<FakeEncoder, Config> {
    STDMETHODIMP SetSettings(Text text) override
    {
        // Kept out of the note, which reads "slot()" whatever the document says. A later call
        // replaces the text.
        document = Narrow(text);
        // The base depends on a template parameter, so Note is found only through this.
        return this->Note(SlotOf(&Config::SetSettings));
    }

    std::string document;
};

using FakeAvcEncoder = FakeDocumentEncoder<IZAR9AVCEncoderConfig, BSTR>;
using FakeFlvEncoder = FakeDocumentEncoder<IZAR9FLVEncoderConfig, const WCHAR*>;

struct FakeMjpegEncoder : Offering<FakeEncoder, IZAR9MJPEGEncoderConfig> {
    RECORD_CALL(IZAR9MJPEGEncoderConfig, SetRateMode, MjpegRateMode)
    RECORD_CALL(IZAR9MJPEGEncoderConfig, SetBitrate, LONG)
};

struct FakeMpegVideoEncoder : Offering<FakeEncoder, IZAR9MpegVideoEncoderConfig> {
    RECORD_CALL(IZAR9MpegVideoEncoderConfig, SetVersion, MpegVideoVersion)
    RECORD_CALL(IZAR9MpegVideoEncoderConfig, SetProfile, MpegVideoProfile)
    RECORD_CALL(IZAR9MpegVideoEncoderConfig, SetLevel, MpegVideoLevel)
    RECORD_CALL(IZAR9MpegVideoEncoderConfig, SetBitrate, LONG)
    RECORD_CALL(IZAR9MpegVideoEncoderConfig, SetReferenceDistance, LONG)
    RECORD_CALL(IZAR9MpegVideoEncoderConfig, SetKeyFrameInterval, LONG)
    RECORD_CALL(IZAR9MpegVideoEncoderConfig, SetRateMode, MpegVideoRateMode)
};

/// Also notes when its input gets connected, which a refusal of "connect" prevents.
struct FakeAudioEncoder : FakeEncoder {
    FakeAudioEncoder()
    {
        // The base constructor has already made inputs[0]. The record is looked up when the pin
        // connects, so it may be set after construction.
        inputs[0]->onConnect = [this] { return Note("connect"); };
    }
};

struct FakeMpegAudioEncoder : Offering<FakeAudioEncoder, IZAR9MpegAudioEncoderConfig> {
    RECORD_CALL(IZAR9MpegAudioEncoderConfig, SetVersion, MpegAudioVersion)
    RECORD_CALL(IZAR9MpegAudioEncoderConfig, SetLayer, MpegAudioLayer)
    RECORD_CALL(IZAR9MpegAudioEncoderConfig, SetChannelMode, MpegAudioChannelMode)
    RECORD_CALL(IZAR9MpegAudioEncoderConfig, SetBitrate, LONG)
    RECORD_CALL(IZAR9MpegAudioEncoderConfig, SetRateMode, MpegAudioRateMode)
};

struct FakeAdpcmEncoder : Offering<FakeAudioEncoder, IZAR9AudioEncoderConfig> {
    RECORD_CALL(IZAR9AudioEncoderConfig, SetOutputFormat, AdpcmFormat)
};

struct FakeAacEncoder : Offering<FakeAudioEncoder, IZAR9AACEncoderConfig> {
    RECORD_CALL(IZAR9AACEncoderConfig, SetBitrate, LONG)
    RECORD_CALL(IZAR9AACEncoderConfig, SetQuality, LONG)
    RECORD_CALL(IZAR9AACEncoderConfig, SetPeakBitrate, LONG)
};

struct FakeVorbisEncoder : Offering<FakeAudioEncoder, IZAR9OGGEncoderConfig> {
    STDMETHODIMP SetRate(LONG minimum, LONG nominal, LONG maximum, LONG quality) override
    {
        // Rates of 1, 2 and 3 with quality 4 are noted as "slot(1,2,3,4)".
        return Note(SlotOf(&IZAR9OGGEncoderConfig::SetRate), minimum, nominal, maximum, quality);
    }
};
