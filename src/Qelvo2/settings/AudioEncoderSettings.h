// The shapes of the audio encoders' settings. A codec derives from the one that has its members:
//
//     CAudioEncoderSettings                  guidEncoder
//         CSpeechAudioSettings               vBitrate                     AMR, G.726
//         CSampledAudioSettings              vSampletrate, eStereoMode    PCM, FLAC
//             CBitrateAudioSettings          vBitrate                     WMA, IMA ADPCM
//                 CRateModeAudioSettings     eBitrateMode                 MP3, layer II
//                     CQualityAudioSettings  nQuality                     Ogg Vorbis, AAC
#pragma once

#include "Qelvo2/settings/AudioChoices.h"
#include "Qelvo2/settings/ChangeRules.h"
#include "Qelvo2/settings/Group.h"
#include "Qelvo2/settings/LongVector.h"

/// What tells one codec from another of its shape.
struct AudioCodec {
    struct Values {
        std::span<const int32_t> offered;
        int32_t initial = 0;
    };

    DisplayText name;
    DisplayText description;
    GUID encoder{};
    Values bitrates;
    Values sampleRates;
    int32_t minQuality = 1;
};

/// The base of every audio encoder's settings. They are hidden until a container shows them.
class CAudioEncoderSettings
    : public SettingsGroup<CPSCommonPropertyInfo, CPSChoiceList, CPSCommonPropertyDependencies> {
public:
    explicit CAudioEncoderSettings(const AudioCodec& codec);

    HRESULT NotifyOwnerChanged() override { return S_FALSE; }

    /// The form in which the encoder takes its audio. The rate is in Hz, or kNoValue when a document lists none.
    virtual int32_t GetSampleRate() const = 0;
    virtual int32_t GetChannelCount() const = 0;

    GUID guidEncoder; ///< A component ID, or a media subtype where the muxer encodes. A document may leave it null.

protected:
    static void AddGroupMembers(CPSPropertyMap& map, std::span<const GroupItem> items);
};

class CSpeechAudioSettings : public CAudioEncoderSettings {
public:
    static void BuildPropertyMap(CPSPropertyMap& map);
    explicit CSpeechAudioSettings(const AudioCodec& codec);

    int32_t GetSampleRate() const override { return 8000; }
    int32_t GetChannelCount() const override { return 1; }

    CDSCQelvoBECmLongVector vBitrate; ///< For AMR in bit/s, else in kbit/s.
};

class CSampledAudioSettings : public CAudioEncoderSettings {
public:
    static void BuildPropertyMap(CPSPropertyMap& map);
    explicit CSampledAudioSettings(const AudioCodec& codec);

    int32_t GetSampleRate() const override { return vSampletrate.GetCurrentValue(); }
    int32_t GetChannelCount() const override { return eStereoMode.GetValue() == StereoMode::Mono ? 1 : 2; }

    CDSCQelvoBECmLongVector vSampletrate;
    CDSCQelvoBECmAudioSettingsStereomode eStereoMode;
};

class CBitrateAudioSettings : public CSampledAudioSettings {
public:
    static void BuildPropertyMap(CPSPropertyMap& map);
    explicit CBitrateAudioSettings(const AudioCodec& codec);

    CDSCQelvoBECmLongVector vBitrate; ///< In kbit/s.
};

class CRateModeAudioSettings : public CBitrateAudioSettings {
public:
    static void BuildPropertyMap(CPSPropertyMap& map);
    explicit CRateModeAudioSettings(const AudioCodec& codec);

    CDSCQelvoBECmAudioBitrateMode eBitrateMode;
};

/// Here the bitrate mode enables the bitrate, the quality or neither.
class CQualityAudioSettings : public CRateModeAudioSettings, private CChangeRules {
public:
    static void BuildPropertyMap(CPSPropertyMap& map);
    explicit CQualityAudioSettings(const AudioCodec& codec);

    using CChangeRules::OnChange;

    CPSTemplProp<int32_t> nQuality; ///< In percent.

private:
    HRESULT ApplyRule(std::string_view displayName) override;
};

/// The settings class of one codec. Class supplies `kClassName` and `kCodec`.
template <class Class, class Shape>
class AudioEncoder : public Persistable<Class, Shape> {
public:
    AudioEncoder() : Persistable<Class, Shape>(Class::kCodec) {}
};
