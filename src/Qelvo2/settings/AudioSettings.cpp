/*
 * Sets up the audio side of a file and decides which audio encoders a container offers. Building
 * the property map also registers the encoder classes, which lets the base selection create their
 * objects by class name on demand. A constant table crosses containers with encoder class names,
 * and ShowEncodersForContainer turns one row of it into visibility flags. Visibility and choice
 * are separate, so the chosen encoder can be a hidden one.
 */
#include "Qelvo2/settings/AudioSettings.h"

#include "Qelvo2/settings/AudioEncoders.h"

#include <algorithm>

namespace {

/// The other encoders are never shown or hidden for a container.
constexpr std::string_view kColumns[] = {
    CQelvoBECmAudioSettingsLameEncoder::kClassName,     CQelvoBECmAudioSettingsAMREncoder::kClassName,
    CQelvoBECmAudioSettingsOGGEncoder::kClassName,      CQelvoBECmAudioSettingsAACEncoder::kClassName,
    CQelvoBECmAudioSettingsG726Encoder::kClassName,     CQelvoBECmAudioSettingsWMAEncoder::kClassName,
    CQelvoBECmAudioSettingsIMAADPCMEncoder::kClassName,
};

// The flags follow the order of kColumns. A column added there without a new flag in each row
// compiles, but the absent flag is false and hides that encoder for the listed containers.
struct ContainerRow {
    Container container;
    bool carries[std::size(kColumns)];
};

// clang-format off
constexpr ContainerRow kContainers[] = {
    //                     MP3    AMR    Ogg    AAC    G.726  WMA    IMA
    {Container::Avi,      {true,  true,  true,  true,  true,  true,  true}},
    {Container::Wmv,      {false, false, false, false, false, true,  false}},
    {Container::Mp4,      {true,  true,  true,  true,  true,  true,  false}},
    {Container::ThreeGpp, {false, true,  false, true,  false, false, false}},
    {Container::Psp,      {false, false, false, true,  false, false, false}},
    {Container::Nintendo, {false, false, false, false, true,  false, true}},
    {Container::Asf,      {true,  true,  true,  true,  true,  true,  true}},
};
// clang-format on

} // namespace

void CQelvoBECmAudioSettings::BuildPropertyMap(CPSPropertyMap& map)
{
    // An encoder class left out of this list is not registered here, so selecting it by class name
    // could not create its settings.
    RegisterClasses<CQelvoBECmAudioSettingsLameEncoder, CQelvoBECmAudioSettingsMpegLayer2Encoder,
                    CQelvoBECmAudioSettingsOGGEncoder, CQelvoBECmAudioSettingsAACEncoder,
                    CQelvoBECmAudioSettingsWMAEncoder, CQelvoBECmAudioSettingsIMAADPCMEncoder,
                    CQelvoBECmAudioSettingsPCMEncoder, CQelvoBECmAudioSettingsFLAC, CQelvoBECmAudioSettingsAMREncoder,
                    CQelvoBECmAudioSettingsG726Encoder>();
    AddSelectionMembers(map);
    AddPropertyAccessor(map, "iVolumeLevel", &CQelvoBECmAudioSettings::iVolumeLevel);
}

CQelvoBECmAudioSettings::CQelvoBECmAudioSettings()
    : Persistable(Caption{{"Audio Codec", 25762}, {"Sets the active audio codec.", 25763}})
{
    InitNumber(iVolumeLevel,
               {{"Set Volume Level", 25768},
                {"Use this value to set the Volume Level. To high values can result in Clipping.", 25769}},
               {.initial = 100, .min = 0, .max = 500});
}

CPSDOM* CQelvoBECmAudioSettings::GetChosenOrDefaultItem() const
{
    // GetChosenItem takes m_lock again, so the lock has to be reentrant. Holding it here keeps the
    // lookup and the fallback to the default in one locked step.
    AutoLock lock(m_lock);
    CPSDOM* chosen = GetChosenItem();
    return chosen ? chosen : GetItem(GetDefaultChoice());
}

HRESULT CQelvoBECmAudioSettings::ShowEncodersForContainer(Container container)
{
    // For 3GPP the row shows AMR and AAC and hides the other five. MPEG1 has no row, so all seven
    // are shown and the result is E_INVALIDARG.
    const auto row = std::ranges::find(kContainers, container, &ContainerRow::container);
    const bool known = row != std::end(kContainers);

    AutoLock lock(m_lock);
    for (size_t column = 0; column < std::size(kColumns); ++column) {
        const std::string className(kColumns[column]);
        // The test of known must come first: without a match, row is the end of the table and must
        // not be dereferenced.
        SetItemVisibleByName(className.c_str(), !known || row->carries[column], MatchMode::ClassName);
    }
    return known ? S_OK : E_INVALIDARG;
}
