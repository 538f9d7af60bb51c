// One settings class for each audio encoder.
#pragma once

#include "Qelvo2/settings/AudioEncoderSettings.h"

/// MP3.
class CQelvoBECmAudioSettingsLameEncoder
    : public AudioEncoder<CQelvoBECmAudioSettingsLameEncoder, CRateModeAudioSettings> {
public:
    // A selection finds the encoder by this name, or creates it when it is missing. The container
    // table in AudioSettings.cpp uses the same constant, so a rename reaches both.
    static constexpr std::string_view kClassName = "CQelvoBECmAudioSettingsLameEncoder";
    // It has no value here, so unlike kClassName it cannot serve in a constant expression in code
    // that only includes this header.
    static const AudioCodec kCodec;
};

// It has the same base settings as the MP3 class but no column in the container table, so
// ShowEncodersForContainer leaves its visibility alone.
class CQelvoBECmAudioSettingsMpegLayer2Encoder
    : public AudioEncoder<CQelvoBECmAudioSettingsMpegLayer2Encoder, CRateModeAudioSettings> {
public:
    static constexpr std::string_view kClassName = "CQelvoBECmAudioSettingsMpegLayer2Encoder";
    static const AudioCodec kCodec;
};

class CQelvoBECmAudioSettingsOGGEncoder
    : public AudioEncoder<CQelvoBECmAudioSettingsOGGEncoder, CQualityAudioSettings> {
public:
    static constexpr std::string_view kClassName = "CQelvoBECmAudioSettingsOGGEncoder";
    static const AudioCodec kCodec;
};

class CQelvoBECmAudioSettingsAACEncoder
    : public AudioEncoder<CQelvoBECmAudioSettingsAACEncoder, CQualityAudioSettings> {
public:
    static constexpr std::string_view kClassName = "CQelvoBECmAudioSettingsAACEncoder";
    static const AudioCodec kCodec;
};

/// Windows Media audio, which the muxer encodes itself.
class CQelvoBECmAudioSettingsWMAEncoder
    : public AudioEncoder<CQelvoBECmAudioSettingsWMAEncoder, CBitrateAudioSettings> {
public:
    static constexpr std::string_view kClassName = "CQelvoBECmAudioSettingsWMAEncoder";
    static const AudioCodec kCodec;
    // Only this class and the PCM one declare a map of their own.
    static void BuildPropertyMap(CPSPropertyMap& map);

    // A plain bool and not a PROP_BOOL, so it carries no caption, default value or visibility of
    // its own.
    bool bUseExternalEncoder = false;
};

// Of the containers in the table, only AVI, Nintendo and ASF show it.
class CQelvoBECmAudioSettingsIMAADPCMEncoder
    : public AudioEncoder<CQelvoBECmAudioSettingsIMAADPCMEncoder, CBitrateAudioSettings> {
public:
    static constexpr std::string_view kClassName = "CQelvoBECmAudioSettingsIMAADPCMEncoder";
    static const AudioCodec kCodec;
};

/// It needs no encoder: its guidEncoder is null and is not persisted.
class CQelvoBECmAudioSettingsPCMEncoder
    : public AudioEncoder<CQelvoBECmAudioSettingsPCMEncoder, CSampledAudioSettings> {
public:
    static constexpr std::string_view kClassName = "CQelvoBECmAudioSettingsPCMEncoder";
    static const AudioCodec kCodec;
    static void BuildPropertyMap(CPSPropertyMap& map);
};

class CQelvoBECmAudioSettingsFLAC : public AudioEncoder<CQelvoBECmAudioSettingsFLAC, CSampledAudioSettings> {
public:
    static constexpr std::string_view kClassName = "CQelvoBECmAudioSettingsFLAC";
    static const AudioCodec kCodec;

    // No other class here declares a constructor, so this is the place for starting values that
    // are special to FLAC.
    CQelvoBECmAudioSettingsFLAC();
};

class CQelvoBECmAudioSettingsAMREncoder : public AudioEncoder<CQelvoBECmAudioSettingsAMREncoder, CSpeechAudioSettings> {
public:
    static constexpr std::string_view kClassName = "CQelvoBECmAudioSettingsAMREncoder";
    static const AudioCodec kCodec;
};

// It has the same kind of settings as AMR but not the same containers: 3GPP shows AMR and hides
// this one, Nintendo does the reverse.
class CQelvoBECmAudioSettingsG726Encoder
    : public AudioEncoder<CQelvoBECmAudioSettingsG726Encoder, CSpeechAudioSettings> {
public:
    static constexpr std::string_view kClassName = "CQelvoBECmAudioSettingsG726Encoder";
    static const AudioCodec kCodec;
};
