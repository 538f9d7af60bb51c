/*
 * Checks how the encoder and file settings react when one of their properties changes. A test sets
 * a switch or a choice, then looks at which other settings are enabled, visible or rewritten as a
 * result. Because choosing what is already chosen announces nothing, the order of the steps
 * matters throughout: each must be a real change for its rule to run. The later tests cover the
 * lists of encoders, which add missing items on request, and the list of numbers with its user and
 * default indices.
 */
#include "Documents.h"

#include "Qelvo2/settings/AudioEncoders.h"
#include "Qelvo2/settings/AvcProfile.h"
#include "Qelvo2/settings/FileFormatSettings.h"
#include "Qelvo2/settings/Mpeg4Settings.h"
#include "Qelvo2/settings/MpegSettings.h"
#include "Qelvo2/settings/VideoEncoders.h"

#include <thread>

namespace {

/// "+" for each enabled setting and "-" for each disabled one.
template <class... Settings>
std::string Enabled(const Settings&... settings)
{
    return {(settings.IsEnabled() ? '+' : '-')...};
}

TEST(FileFormatRules, TheContainerSetsExtensionPassesAndOptions)
{
    const struct {
        Container container;
        const char* extension;
        bool twoPasses;
        const char* options;
    } cases[] = {
        {Container::Avi, "avi", true, "---"},    {Container::Wmv, "wmv", false, "---"},
        {Container::Mpeg1, "mpg", false, "---"}, {Container::Mpeg2, "mpg", false, "---"},
        {Container::Mp4, "old", true, "-+-"},    {Container::ThreeGpp, "old", true, "+--"},
        {Container::Psp, "psp", true, "---"},    {Container::Nintendo, "asf", false, "---"},
        {Container::Asf, "asf", true, "---"},    {Container::Dvd, "old", true, "---"},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(static_cast<int>(expected.container));
        CQelvoBECmFileFormatSettings file;
        // Flac is not in the table, so the choice below is a change for every row. The old
        // extension and the two-pass flag are set only after it, so "old" and true in a row mean
        // that the rule left them alone.
        ASSERT_OK(file.eContainerFormat.Choose(Container::Flac));
        file.sFileExt.SetValue("old");
        file.bTwoPassEncoding.SetValue(true);

        ASSERT_OK(file.eContainerFormat.Choose(expected.container));
        EXPECT_EQ(expected.extension, file.sFileExt.value);
        EXPECT_EQ(expected.twoPasses, file.bTwoPassEncoding.value);
        EXPECT_EQ(expected.options,
                  Enabled(file.e3GPPSpecification, file.bMP4UseChapterSupport, file.bMP4UseHintTracks));
    }
}

TEST(FileFormatRules, TheContainerShowsTheAudioEncodersThatItCarries)
{
    CQelvoBECmFileFormatSettings file;
    // Each Select adds an encoder and chooses it, so AAC ends up third and chosen, which is what
    // enables the hint tracks for Mp4 below.
    const auto* mp3 = file.m_CmAudio.Select<CQelvoBECmAudioSettingsLameEncoder>();
    const auto* pcm = file.m_CmAudio.Select<CQelvoBECmAudioSettingsPCMEncoder>();
    const auto* aac = file.m_CmAudio.Select<CQelvoBECmAudioSettingsAACEncoder>();
    const auto flags = [&] { return std::tuple(mp3->hrVisible, pcm->hrVisible, aac->hrVisible); };

    file.eContainerFormat.Choose(Container::Mp4);
    EXPECT_EQ(std::tuple(kVisible, kHidden, kVisible), flags());
    EXPECT_TRUE(file.bMP4UseHintTracks.IsEnabled()) << "the third audio encoder is chosen";

    file.eContainerFormat.Choose(Container::ThreeGpp);
    EXPECT_EQ(std::tuple(kHidden, kHidden, kVisible), flags());

    file.eContainerFormat.Choose(Container::Wmv);
    EXPECT_EQ(std::tuple(kHidden, kHidden, kHidden), flags());
    // Hiding an encoder does not undo its choice.
    EXPECT_EQ(aac, file.m_CmAudio.GetChosenItem());

    // The refused container still resets the flags, from all hidden to the set that Mp4 gave.
    EXPECT_HR(E_INVALIDARG, file.m_CmAudio.ShowEncodersForContainer(Container::Flv));
    EXPECT_EQ(std::tuple(kVisible, kHidden, kVisible), flags());
}

TEST(FileFormatRules, TheOtherSwitches)
{
    CQelvoBECmFileFormatSettings file;
    EXPECT_OK(file.e3GPPSpecification.SetChoice(0));
    EXPECT_EQ("avi", file.sFileExt.value) << "the choice did not change";
    // The extension alternates between 3gp and 3g2, so no step can pass on what the one before
    // left behind. Index 0 comes last because it was the starting choice.
    for (const auto& [index, extension] : {std::pair{1, "3gp"}, {2, "3g2"}, {4, "3gp"}, {3, "3g2"}, {0, "3gp"}}) {
        EXPECT_OK(file.e3GPPSpecification.SetChoice(index));
        EXPECT_EQ(extension, file.sFileExt.value) << index;
    }

    EXPECT_FALSE(file.dFrameRate.IsEnabled());
    file.bChangeFrameRate.SetValue(true);
    EXPECT_TRUE(file.dFrameRate.IsEnabled());
}

TEST(ChangeRules, ASwitchHasDependentsAndAKnownDisplayName)
{
    CQelvoBECmVideoSettingMPEG2 video;
    EXPECT_HR(E_POINTER, video.OnChange(nullptr, 0));
    EXPECT_HR(S_FALSE, video.OnChange(&video.eBRCMode, 0));
    // Borrowing the name of a switch is not enough: this property has no dependents, so the change
    // is passed over.
    video.bKeepAspectRatio.sName = "Resize";
    EXPECT_HR(S_FALSE, video.OnChange(&video.bKeepAspectRatio, 0));

    EXPECT_EQ("---", Enabled(video.bKeepAspectRatio, video.iResize_width, video.iResize_height));
    video.bResize.SetValue(true);
    EXPECT_EQ("+++", Enabled(video.bKeepAspectRatio, video.iResize_width, video.iResize_height));

    // The rule is found by the exact display name. In lower case it no longer applies, so the
    // dependents stay enabled although resizing is now off.
    video.bResize.sName = "resize";
    video.bResize.SetValue(false);
    EXPECT_TRUE(video.iResize_width.IsEnabled());
}

TEST(Mpeg4Rules, EachSwitchGovernsItsDependents)
{
    CQelvoBECmVideoSettingZAR9 video;
    const auto rateControl = [&] { return Enabled(video.bUseQuant, video.iBitrate, video.dwQuant); };
    EXPECT_EQ("+++", rateControl());
    video.profile.Choose(Mpeg4Profile::HandHeld);
    EXPECT_EQ("-+-", rateControl());
    // The flag can be set while it is disabled, and its value still decides between bitrate and
    // quantiser. Leaving HandHeld then enables the flag again and keeps that outcome.
    video.bUseQuant.SetValue(true);
    EXPECT_EQ("--+", rateControl());
    video.profile.Choose(Mpeg4Profile::Unrestricted);
    EXPECT_EQ("+-+", rateControl());

    // Turning B-frames on with a count of 0 raises the count to 1.
    video.iNumBFrames.value = 0;
    video.bBFrames.SetValue(true);
    EXPECT_EQ(1, video.iNumBFrames.value);
    EXPECT_TRUE(video.iNumBFrames.IsEnabled());
    video.bBFrames.SetValue(false);
    EXPECT_FALSE(video.iNumBFrames.IsEnabled());

    video.eResize_method.Choose(ResizeMethod::Sharp);
    EXPECT_EQ("+++", Enabled(video.bKeepAspectRatio, video.iResize_width, video.iResize_height));
    video.eResize_method.Choose(ResizeMethod::Off);
    EXPECT_EQ("---", Enabled(video.bKeepAspectRatio, video.iResize_width, video.iResize_height));
}

TEST(Mpeg4Rules, SwitchesThatADocumentGaveEachOthersNamesDoNoHarm)
{
    // A document can replace sName, by which rules are found, so a rule can meet a property of
    // another type. Here a flag carries the name Encoder Profile and a list the name Bidirectional
    // encoding; both must still accept changes.
    const auto video = Read<CQelvoBECmVideoSettingZAR9>(
        "", R"(<bUseQuant sName="Encoder Profile" /><profile sName="Bidirectional encoding" />)");
    video->bUseQuant.SetValue(true);
    EXPECT_EQ("+-+", Enabled(video->bUseQuant, video->iBitrate, video->dwQuant));
    EXPECT_OK(video->profile.Choose(Mpeg4Profile::Portable));
    EXPECT_FALSE(video->iNumBFrames.IsEnabled());
}

TEST(AudioRules, TheBitrateModeGovernsBitrateAndQuality)
{
    using enum AudioBitrateMode;
    CQelvoBECmAudioSettingsOGGEncoder ogg;
    EXPECT_EQ("++", Enabled(ogg.vBitrate, ogg.nQuality));
    // Qbr is repeated between Abr and Cbr because those two give the same result; otherwise Cbr
    // could pass on what Abr left. Before the first change no rule has run, which is why both
    // settings start enabled.
    for (const auto& [mode, enabled] : {std::pair{Qbr, "-+"}, {Vbr, "--"}, {Abr, "+-"}, {Qbr, "-+"}, {Cbr, "+-"}}) {
        EXPECT_OK(ogg.eBitrateMode.Choose(mode));
        EXPECT_EQ(enabled, Enabled(ogg.vBitrate, ogg.nQuality));
    }

    CQelvoBECmAudioSettingsLameEncoder mp3;
    EXPECT_OK(mp3.eBitrateMode.Choose(Qbr));
    EXPECT_TRUE(mp3.vBitrate.IsEnabled());
}

TEST(EncoderSelection, AskingByClassNameAddsWhatIsMissing)
{
    const char* wmv = "CQelvoBECmVideoSettingWMV";
    CQelvoBECmVideoSettings video;
    EXPECT_FALSE(video.GetItemByName(wmv, 0, MatchMode::DisplayName));
    EXPECT_FALSE(video.GetItemByName(nullptr, 0, MatchMode::ClassName));
    EXPECT_FALSE(video.GetItemByName("NoSuchClass", 0, MatchMode::ClassName));
    EXPECT_HR(E_OUTOFMEMORY, video.SelectItemByName("NoSuchClass", 0, MatchMode::ClassName));
    EXPECT_OK(video.SelectItemByName(nullptr, 0, MatchMode::ClassName));
    EXPECT_EQ(0, video.GetCount());

    // Asking by class name creates a missing encoder without choosing it. The select below asks
    // for match 1, the second of its class, so another one is added and chosen.
    CPSDOM* first = video.GetItemByName(wmv, 0, MatchMode::ClassName);
    EXPECT_TRUE(DomCast<CQelvoBECmVideoSettingWMV>(first));
    EXPECT_FALSE(video.GetChosenItem());

    EXPECT_OK(video.SelectItemByName(wmv, 1, MatchMode::ClassName));
    EXPECT_EQ(1, video.GetChoice());
    EXPECT_OK(video.SelectItemByName("Windows media video encoder", 0, MatchMode::DisplayName));
    EXPECT_EQ(first, video.GetChosenItem());
    EXPECT_EQ(2, video.GetCount());
    EXPECT_HR(E_NOTIMPL, video.SetDefaultChoice(0));
}

TEST(EncoderSelection, ThreadsThatAskForOneClassGetOneObject)
{
    CQelvoBECmAudioSettings audio;
    {
        // The inner block joins all threads before the count is read. Looking for the class and
        // adding it must be one step, or two threads could both find it missing.
        std::vector<std::jthread> threads;
        for (int count = 0; count < 8; ++count)
            threads.emplace_back([&] { audio.GetItemByName("CQelvoBECmAudioSettingsFLAC", 0, MatchMode::ClassName); });
    }
    EXPECT_EQ(1, audio.GetCount());
}

TEST(EncoderSelection, AnItemOfAnotherClassIsNoEncoder)
{
    // Item 0 is chosen but is no audio encoder, so GetChosenItem finds it while the typed
    // GetChosen gives null. Showing encoders has to pass over it as well.
    const auto audio = Read<CQelvoBECmAudioSettings>("", R"(<vEncoders m_lChoice="0" m_lDefChoice="1"
                          m_vsItemsName="v0000ZAR9x2FLVEncoderDoc;A_Zv0001CQelvoBECmAudioSettingsFLAC;A_Z" />)");
    EXPECT_TRUE(audio->GetChosenItem());
    EXPECT_FALSE(audio->GetChosen<CAudioEncoderSettings>());
    EXPECT_OK(audio->ShowEncodersForContainer(Container::Avi));

    // Choice 0 now falls on the FLAC encoder, which moved up.
    audio->RemoveItem(0);
    EXPECT_TRUE(audio->GetChosen<CAudioEncoderSettings>());
}

TEST(EncoderSelection, AudioFallsBackToItsDefault)
{
    const auto audio = Read<CQelvoBECmAudioSettings>(
        "", R"(<vEncoders m_lChoice="9" m_lDefChoice="0" m_vsItemsName="v0000CQelvoBECmAudioSettingsFLAC;A_Z" />)");
    EXPECT_FALSE(audio->GetChosenItem());
    EXPECT_TRUE(DomCast<CQelvoBECmAudioSettingsFLAC>(audio->GetChosenOrDefaultItem()));
    // The default does not count here: with choice 9 out of range the call reports E_INVALIDARG.
    EXPECT_HR(E_INVALIDARG, audio->NotifyOwnerChanged());
}

TEST(AvcProfile, LookupsByValuePassOverItemsThatAreNoEntries)
{
    ZAR9x2PropertyAVCProfile avc;
    // Both items hold 77, but only eMEType is an entry, so the lookup must return that one.
    avc.iBitrate.value = avc.eMEType.lValue = 77;
    EXPECT_EQ(&avc.eMEType, avc.GetEntryByValue(77));
    EXPECT_HR(E_FAIL, avc.SetChoiceByValue(78));

    ASSERT_OK(avc.SetChoice(9));
    ASSERT_OK(avc.SetDefaultChoice(2));
    EXPECT_EQ(kNoValue, avc.GetChoiceValue());

    // The refused index does not leave the default at 2 but sets it back to 0.
    EXPECT_HR(E_FAIL, avc.SetDefaultChoice(avc.GetCount()));
    EXPECT_EQ(0, avc.GetDefaultChoice());
}

TEST(ValueList, TheValueInForce)
{
    // Both attributes are indices, not values. User index 2 gives 32 with S_OK; index 3 is past
    // the end, so default index 1 gives 16 with S_FALSE; when neither fits, the first value, 8, is
    // used. An empty list has only kNoValue to give.
    const struct {
        const char* attributes;
        int32_t value;
        HRESULT result;
    } cases[] = {
        {R"(vlValues="8;16;32;" lUserChoice="2" lDeafultValue="1")", 32, S_OK},
        {R"(vlValues="8;16;32;" lUserChoice="3" lDeafultValue="1")", 16, S_FALSE},
        {R"(vlValues="8;16;32;" lUserChoice="-1" lDeafultValue="-7")", 8, S_FALSE},
        {R"(lUserChoice="0")", kNoValue, E_INVALIDARG},
    };
    for (const auto& expected : cases) {
        HRESULT result = E_UNEXPECTED;
        EXPECT_EQ(expected.value, Read<CDSCQelvoBECmLongVector>(expected.attributes)->GetCurrentValue(&result));
        EXPECT_HR(expected.result, result);
    }
}

TEST(ValueList, FillingAndChoosing)
{
    CDSCQelvoBECmLongVector list;
    const auto indices = [&] { return std::pair(list.lDeafultValue, list.lUserChoice); };
    EXPECT_HR(E_FAIL, list.SelectValue(8));

    // The first argument is a value to look up, and 16 sets both indices to 1. The list ends at
    // kNoValue, so 256 cannot be selected, and of the two 88s the first, index 2, is taken.
    list.SetValues(16, std::vector{8, 16, 88, 88, kNoValue, 256});
    EXPECT_EQ(std::pair(1, 1), indices());
    EXPECT_OK(list.SelectValue(88));
    EXPECT_HR(E_INVALIDARG, list.SelectValue(256));
    // Only four values were kept, so index 4 is ignored and the choice stays at 2.
    list.SetChoiceIndex(4);
    list.SetDefaultIndex(0);
    EXPECT_EQ(std::pair(0, 2), indices());
    EXPECT_EQ(88, list.GetValueAt(3));
    EXPECT_EQ(E_FAIL, list.GetValueAt(-1));

    // Only 1001 of the 2000 values are kept, and since 7 is not among them neither index points
    // anywhere.
    list.SetValues(7, std::vector(2000, 1));
    EXPECT_EQ(1001u, list.vlValues.size());
    EXPECT_EQ(std::pair(-1, -1), indices());

    list.SetChoiceIndex(5);
    list.ClearValues();
    EXPECT_EQ(std::pair(-1, -1), indices());
    EXPECT_EQ(kNoValue, list.GetCurrentValue());
}

} // namespace
