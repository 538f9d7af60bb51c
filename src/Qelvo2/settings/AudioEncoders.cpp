/*
 * Describes each audio encoder by a constant AudioCodec, from which the constructor of its shape
 * fills captions, value lists and guidEncoder. What a codec leaves out keeps the default of
 * AudioCodec: an empty list, a null GUID or a lowest quality of 1. WMA and PCM also change the
 * property map of their shape, and FLAC changes its sample rate list after construction.
 */
#include "Qelvo2/settings/AudioEncoders.h"

#include <zar9/filters/ComponentIds.h>

namespace {

// A media subtype and not a component ID; guidEncoder may hold either.
constexpr GUID kWma2Subtype = "{00000161-0000-0010-8000-00AA00389B71}"_guid;

constexpr int32_t kMpegBitrates[] = {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 192, 224, 256, 320};
// The MPEG list without 320.
constexpr int32_t kVorbisBitrates[] = {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 192, 224, 256};
constexpr int32_t kWmaBitrates[] = {8, 16, 20, 32, 40, 48, 64, 80, 96, 128, 160, 192, 256, 320};
// The pairs follow kImaSampleRates: 8000 Hz at 4 bits a sample gives 32 for mono and 64 for
// stereo, and 44100 Hz has 177 and 354. As 88 and 177 stand twice, a value alone does not tell its
// sample rate.
constexpr int32_t kImaBitrates[] = {32, 64, 44, 88, 88, 177, 177, 354}; // Mono and stereo at each sample rate.
// In bit/s, while the other lists are in kbit/s: 12200 here means 12.2 kbit/s.
constexpr int32_t kAmrBitrates[] = {4750, 5150, 5900, 6700, 7400, 7950, 10200, 12200};
constexpr int32_t kG726Bitrates[] = {32};

constexpr int32_t kUsualSampleRates[] = {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000};
// All the usual rates, with 7350 below them and 64000, 88200 and 96000 above.
constexpr int32_t kAacSampleRates[] = {7350,  8000,  11025, 12000, 16000, 22050, 24000,
                                       32000, 44100, 48000, 64000, 88200, 96000};
constexpr int32_t kImaSampleRates[] = {8000, 11025, 22050, 44100};
constexpr int32_t kFlacSampleRates[] = {22050, 32000, 44100, 48000, 96000};

} // namespace

// The second member of each pair is the start value itself and not an index. In every codec here
// it is one of the values offered.
constexpr AudioCodec CQelvoBECmAudioSettingsLameEncoder::kCodec = {
    .name = {"Lame Mp3 encoder", 25886},
    .description = {"Lame MP3(Layer III) audio encoder", 25887},
    .encoder = component::kLameEncoder,
    .bitrates = {kMpegBitrates, 128},
    .sampleRates = {kUsualSampleRates, 44100},
};

constexpr AudioCodec CQelvoBECmAudioSettingsMpegLayer2Encoder::kCodec = {
    .name = {"Layer II Mpeg audio encoder", 26160},
    .description = {"Layer II Mpeg audio encoder", 26161},
    .encoder = component::kMpegAudioEncoder,
    .bitrates = {kMpegBitrates, 128},
    .sampleRates = {kUsualSampleRates, 44100},
};

constexpr AudioCodec CQelvoBECmAudioSettingsOGGEncoder::kCodec = {
    .name = {"OGG encoder", 25882},
    .description = {"OGG audio encoder", 25883},
    .encoder = component::kVorbisEncoder,
    .bitrates = {kVorbisBitrates, 128},
    .sampleRates = {kUsualSampleRates, 44100},
    .minQuality = 10,
};

constexpr AudioCodec CQelvoBECmAudioSettingsAACEncoder::kCodec = {
    .name = {"AAC encoder", 25888},
    .description = {"AAC audio encoder", 25889},
    .encoder = component::kAacEncoder,
    .bitrates = {kMpegBitrates, 128},
    .sampleRates = {kAacSampleRates, 32000},
};

constexpr AudioCodec CQelvoBECmAudioSettingsWMAEncoder::kCodec = {
    .name = {"Windows Media Audio encoder", 25890},
    .description = {"Windows Media Audio encoder", 25891},
    .encoder = kWma2Subtype,
    .bitrates = {kWmaBitrates, 128},
    .sampleRates = {kUsualSampleRates, 44100},
};

// The start values belong together: 354 is the stereo bitrate at 44100 Hz. Change one only with
// the other.
constexpr AudioCodec CQelvoBECmAudioSettingsIMAADPCMEncoder::kCodec = {
    .name = {"IMA ADPCM encoder", 26088},
    .description = {"ZAR9 IMA ADPCM encoder", 26089},
    .encoder = component::kG726Codec,
    .bitrates = {kImaBitrates, 354},
    .sampleRates = {kImaSampleRates, 44100},
};

// Without an encoder guidEncoder stays null, and BuildPropertyMap below takes it out of the map.
constexpr AudioCodec CQelvoBECmAudioSettingsPCMEncoder::kCodec = {
    .name = {"PCM Encoder", 26154},
    .description = {"PCM Encoder", 26155},
    .sampleRates = {kUsualSampleRates, 44100},
};

// Stored profiles know FLAC by the display name of PCM.
constexpr AudioCodec CQelvoBECmAudioSettingsFLAC::kCodec = {
    .name = {"PCM Encoder"},
    .description = {"PCM Encoder"},
    .encoder = component::kFlacEncoder,
    .sampleRates = {kFlacSampleRates, 44100},
};

// No sample rates here or for G726: the speech shape itself answers 8000 Hz and one channel.
constexpr AudioCodec CQelvoBECmAudioSettingsAMREncoder::kCodec = {
    .name = {"AMR encoder", 25884},
    .description = {"AMR speech audio encoder", 25885},
    .encoder = component::kAmrEncoder,
    .bitrates = {kAmrBitrates, 12200},
};

constexpr AudioCodec CQelvoBECmAudioSettingsG726Encoder::kCodec = {
    .name = {"G726 encoder", 25892},
    .description = {"G726 speech audio encoder", 25893},
    .encoder = component::kG726Codec,
    .bitrates = {kG726Bitrates, 32},
};

void CQelvoBECmAudioSettingsWMAEncoder::BuildPropertyMap(CPSPropertyMap& map)
{
    CBitrateAudioSettings::BuildPropertyMap(map);
    AddPropertyAccessor(map, "bUseExternalEncoder", &CQelvoBECmAudioSettingsWMAEncoder::bUseExternalEncoder);
}

void CQelvoBECmAudioSettingsPCMEncoder::BuildPropertyMap(CPSPropertyMap& map)
{
    CSampledAudioSettings::BuildPropertyMap(map);
    // Must follow the call above, which registers the entry; in the other order it would be back
    // in the map.
    map.erase("guidEncoder");
}

CQelvoBECmAudioSettingsFLAC::CQelvoBECmAudioSettingsFLAC()
{
    // Runs after the shape's constructor, which gave this list a caption with the numbers 25910
    // and 25911. The names in kCodec carry no number either.
    vSampletrate.dwNameSID = vSampletrate.dwDescrSID = 0;
}
