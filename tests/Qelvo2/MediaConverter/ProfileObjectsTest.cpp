/*
 * Tests the profile manager, which loads and saves lists of profiles, and the sample profile,
 * which builds or loads a single one and adjusts it. Free functions write the XML that goes in,
 * and Attribute picks single values out of the XML that comes back. Each test has a fresh object
 * from its fixture. The sample profile remembers its device and the accepted settings between
 * calls, so the order of calls within its tests matters.
 */
#include "support/Files.h"
#include "support/Server.h"

#include <gmock/gmock.h>

#include <cmath>

using testing::ElementsAre;

namespace {

/// An attribute of the element reached by finding each of the names in turn; empty when there is none.
std::string Attribute(const std::string& xml, std::initializer_list<std::string> path, const std::string& attribute)
{
    // Each search starts where the last one ended, so the names must be given in document order. A
    // name also matches the start of a longer one. Once a name is missing, the position is npos
    // and all later searches stay there.
    size_t element = 0;
    for (const std::string& name : path)
        element = xml.find("<" + name, element);
    const size_t name = xml.find(" " + attribute + "=\"", element);
    // An attribute found beyond the closing bracket belongs to another element. With npos on both
    // sides the test holds as well, so a missing element also gives an empty result.
    if (name >= xml.find('>', element))
        return {};
    const size_t start = xml.find('"', name) + 1;
    return xml.substr(start, xml.find('"', start) - start);
}

/// A list element with one item of each class, named "item 0" and so on.
std::wstring ListOf(const std::wstring& element, int choice, const std::vector<std::wstring>& classes)
{
    std::wstring names, items;
    for (size_t index = 0; index < classes.size(); ++index) {
        // The item's name is its position in four digits and its class, as in
        // v0002CQelvoBEProfile. The fixed "v000" suits up to ten items.
        const std::wstring name = L"v000" + std::to_wstring(index) + classes[index];
        names += name + L";A_Z";
        items += L"<" + name + L" sName='item " + std::to_wstring(index) + L"' />";
    }
    return L"<" + element + L" m_lChoice='" + std::to_wstring(choice) + L"' m_vsItemsName='" + names + L"'>" + items +
           L"</" + element + L">";
}

constexpr wchar_t kProfile[] = L"CQelvoBEProfile";
constexpr wchar_t kSet[] = L"CQelvoBEThreeProfilesSet";

std::wstring Collection(int choice, const std::vector<std::wstring>& classes)
{
    return L"<CQelvoBEProfilesManager>" + ListOf(L"m_vProfiles", choice, classes) + L"</CQelvoBEProfilesManager>";
}

/// A saved list that names its profiles without giving them: each name makes a profile of its own.
std::wstring BareProfiles(int count)
{
    std::wstring names;
    for (int index = 0; index < count; ++index)
        names += Widen(FormatText("v%04dCQelvoBEProfile;A_Z", index));
    return L"<CZAR9BE1ProfileManager><vProfiles m_vsItemsName='" + names + L"' /></CZAR9BE1ProfileManager>";
}

struct ProfileManagerObject : testing::Test {
    ComPtr<IZAR9MediaConverterProfileManager> manager =
        CreateServerObject<IZAR9MediaConverterProfileManager>(CLSID_ZAR9MediaConverterProfileManager);

    std::wstring Name()
    {
        Bstr name;
        EXPECT_OK(manager->GetInfo(name.Put(), nullptr));
        return std::wstring(name.View());
    }

    /// "?" stands for an entry that is no profile.
    std::vector<std::wstring> ProfileNames()
    {
        // If the call fails and leaves the count alone, -1 keeps the loop from running.
        LONG count = -1;
        EXPECT_OK(manager->GetCount(&count));
        std::vector<std::wstring> names;
        for (LONG index = 0; index < count; ++index) {
            Bstr name;
            // The list takes a copy of the text here, before the Bstr goes at the end of the
            // round.
            names.emplace_back(manager->GetProfileInfo(index, name.Put(), nullptr) == S_OK ? name.View() : L"?");
        }
        return names;
    }
};

TEST_F(ProfileManagerObject, ASetSurvivesSavingAndLoadingWithTextOutsideAscii)
{
    // U+1F3AC lies beyond 16 bits: it takes a surrogate pair where wchar_t is narrow, and four
    // bytes in UTF-8.
    const std::wstring text = L"Gr\u00FC\u00DFe \u65E5\u672C \U0001F3AC";
    ASSERT_OK(manager->Load(In(L"<CQelvoBEThreeProfilesSet sName='" + text + L"'><m_ProfilLow sName='low' />" +
                               L"<m_ProfilMedium sName='medium' /><m_ProfilHigh sName='high' sDescr='" + text +
                               L"' /></CQelvoBEThreeProfilesSet>")));
    const TempFolder folder;
    const std::wstring file = folder / L"profiles.xml";
    ASSERT_OK(manager->SaveToFile(file.c_str()));

    // Load accepts a path as well as the XML itself. Both sources are made before the first round,
    // while the manager still holds the set.
    for (const std::wstring& source : {file, XmlOf(manager)}) {
        // Another profile is loaded in between, so that what is read afterwards cannot be left
        // over from the set.
        ASSERT_OK(manager->Load(In(ExampleProfile("wav"))));
        EXPECT_EQ(L"WAVE", Name());

        ASSERT_OK(manager->Load(In(source)));
        EXPECT_EQ(text, Name());
        // The set is written from low to high but listed from high to low, so index 0 below is the
        // profile with the description.
        EXPECT_THAT(ProfileNames(), ElementsAre(L"high", L"medium", L"low"));

        Bstr description, xml;
        EXPECT_OK(manager->GetProfileInfo(0, nullptr, description.Put()));
        EXPECT_EQ(text, description.View());
        EXPECT_OK(manager->GetProfileXML(0, xml.Put()));
        EXPECT_EQ(Narrow(text), Attribute(Narrow(xml.View()), {"CQelvoBEProfile"}, "sDescr"));
    }
}

TEST_F(ProfileManagerObject, ACollectionIsNamedAfterItsSelectedOrFirstProfile)
{
    // The choice counts all the items, also the set that the list leaves out: 2 means "item 2",
    // although that one ends up at index 1.
    ASSERT_OK(manager->Load(In(Collection(2, {kProfile, kSet, kProfile}))));
    EXPECT_EQ(L"item 2", Name());
    EXPECT_THAT(ProfileNames(), ElementsAre(L"item 0", L"item 2"));

    // With -1 nothing is selected, and the first profile gives the name.
    ASSERT_OK(manager->Load(In(Collection(-1, {kProfile, kProfile}))));
    EXPECT_EQ(L"item 0", Name());

    EXPECT_OK(manager->Clear());
    EXPECT_THAT(ProfileNames(), ElementsAre());
    // Clearing empties the list but keeps the name.
    EXPECT_EQ(L"item 0", Name());
}

TEST_F(ProfileManagerObject, AFailedLoadLeavesTheListEmpty)
{
    // The code depends on how far the load gets: unreadable input fails with E_FAIL, and a
    // readable document of an unsuitable class with E_INVALIDARG. A set as the only, chosen item
    // and a set ahead of a profile with no choice also differ. The last case is a small document
    // that names 10,000 profiles, and it is refused.
    const std::pair<std::wstring, HRESULT> cases[] = {
        {L"no such file.xml", E_FAIL},
        {L"<CQelvoBEProfile", E_FAIL},
        {L"<CPropResizeMode sName='other class' />", E_INVALIDARG},
        {L"<CZAR9BE1ProfileManager />", E_INVALIDARG},
        {Collection(-1, {}), E_FAIL},
        {Collection(-1, {kSet, kProfile}), E_FAIL},
        {Collection(0, {kSet}), E_INVALIDARG},
        {BareProfiles(10'000), E_FAIL},
    };
    for (const auto& [source, result] : cases) {
        SCOPED_TRACE(Narrow(source));
        // A good load comes first, so an empty list afterwards is the work of the failed one.
        ASSERT_OK(manager->Load(In(L"<CQelvoBEProfile />")));
        EXPECT_HR(result, manager->Load(In(source)));
        EXPECT_THAT(ProfileNames(), ElementsAre());
    }

    const TempFolder folder;
    Bstr xml;
    EXPECT_HR(E_ACCESSDENIED, manager->GetXML(xml.Put()));
    // The refusal has to come before the file is created, as the folder must still be empty below.
    EXPECT_HR(E_ACCESSDENIED, manager->SaveToFile((folder / L"empty.xml").c_str()));
    EXPECT_THAT(folder.List(), ElementsAre());
}

TEST_F(ProfileManagerObject, RefusesIndicesWithoutAProfileAndBadArguments)
{
    // In this kind of list a set counts as a profile, unlike in the collection above, and an
    // encoder keeps its place as an entry without one.
    ASSERT_OK(manager->Load(In(L"<CZAR9BE1ProfileManager>" + ListOf(L"vProfiles", 0, {kSet, L"ZAR9x2FLVEncoderDoc"}) +
                               L"</CZAR9BE1ProfileManager>")));
    EXPECT_THAT(ProfileNames(), ElementsAre(L"item 0", L"?"));

    Bstr text;
    // These are the index before the list, the entry that is no profile, and the index past the
    // end.
    for (LONG index : {-1, 1, 2}) {
        EXPECT_HR(E_INVALIDARG, manager->GetProfileInfo(index, text.Put(), nullptr));
        EXPECT_HR(E_INVALIDARG, manager->GetProfileXML(index, text.Put()));
    }
    EXPECT_HR(S_FALSE, manager->GetProfileInfo(0, nullptr, nullptr));
    EXPECT_HR(E_INVALIDARG, manager->GetProfileXML(0, nullptr));
    EXPECT_HR(E_POINTER, manager->Load(nullptr));
    EXPECT_HR(E_POINTER, manager->GetXML(nullptr));
    // The temporary folder lives until the statement ends, so it is only the folder "missing"
    // inside it that does not exist.
    EXPECT_HR(E_FAIL, manager->SaveToFile((TempFolder() / L"missing/profiles.xml").c_str()));

    ComPtr<IUnknown> object;
    EXPECT_HR(E_NOTIMPL, manager->GetProfileObject(0, object.Put()));
    // The null pointer is noticed before the call gives up as not implemented.
    EXPECT_HR(E_INVALIDARG, manager->GetProfileObject(0, nullptr));
}

struct SampleProfileObject : testing::Test {
    ComPtr<IZAR9MediaConverterSampleProfile> sample =
        CreateServerObject<IZAR9MediaConverterSampleProfile>(CLSID_ZAR9MediaConverterSampleProfile);

    // Reads the first element of that name in the whole document.
    std::string Stored(const std::string& element, const std::string& attribute = "value")
    {
        return Attribute(Narrow(XmlOf(sample)), {element}, attribute);
    }

    // Asking has a side effect: when there is no profile, GetXML also makes the object forget its
    // device, and RecreateProfile then answers E_INVALIDARG.
    bool HasProfile() { return SUCCEEDED(sample->GetXML(Bstr().Put())); }

    // Gives a profile with a single encoder on one side. The list only names the encoder, which is
    // enough to create it with its defaults.
    HRESULT LoadWithEncoder(const std::wstring& side, const std::wstring& encoderClass)
    {
        const std::wstring list = L"<vEncoders m_vsItemsName='v0000" + encoderClass + L";A_Z' />";
        return sample->SetProfile(In(L"<CQelvoBEProfile><m_CmFile><" + side + L">" + list + L"</" + side +
                                     L"></m_CmFile></CQelvoBEProfile>"));
    }
};

TEST_F(SampleProfileObject, BuildsTheDeviceProfiles)
{
    const struct {
        ZAR9Device device;
        std::string name, containerIndex, extension, audio, video, bitrate;
    } cases[] = {
        {ZAR9_DEVICE_WII, "Nintendo WII", "0", "avi", "PCMEncoder", "MJPEG", "2000"},
        {ZAR9_DEVICE_ZUNE, "ZUNE", "1", "wmv", "WMAEncoder", "WMV", "768"},
        {ZAR9_DEVICE_XBOX, "X-Box", "1", "wmv", "WMAEncoder", "WMV", "910"},
        {ZAR9_DEVICE_FLASH_VIDEO, "Flash Video", "9", "flv", "LameEncoder", "FLV", "510"},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.name);
        ASSERT_OK(sample->CreateDeviceProfile(expected.device));
        const std::string xml = Narrow(XmlOf(sample));
        EXPECT_EQ(expected.name, Stored("CQelvoBEProfile", "sName"));
        EXPECT_EQ(expected.containerIndex, Stored("eContainerFormat", "dwUserChoice"));
        EXPECT_EQ(expected.extension, Stored("sFileExt"));
        EXPECT_EQ("v0000CQelvoBECmAudioSettings" + expected.audio + ";A_Z",
                  Attribute(xml, {"m_CmAudio", "vEncoders"}, "m_vsItemsName"));
        EXPECT_EQ("v0000CQelvoBECmVideoSetting" + expected.video + ";A_Z",
                  Attribute(xml, {"m_CmVideo", "vEncoders"}, "m_vsItemsName"));
        EXPECT_EQ(expected.bitrate, Stored("iBitrate"));
        EXPECT_EQ("320x240", Stored("iResize_width") + "x" + Stored("iResize_height"));
        EXPECT_EQ("false", Stored("bChangeFrameRate"));
    }
    // The object still holds the last device of the table, Flash Video. The user's choice is a
    // position in the list, so 1 means 22050.
    EXPECT_EQ("11025;22050;44100;", Stored("vSampletrate", "vlValues"));
    EXPECT_EQ("0", Stored("vSampletrate", "lDeafultValue"));
    EXPECT_EQ("1", Stored("vSampletrate", "lUserChoice"));
}

TEST_F(SampleProfileObject, AFailureToMakeAProfileLeavesNone)
{
    // Devices 1 and 4 are known but cannot be built; 0 and 8 are no devices at all.
    const std::pair<LONG, HRESULT> devices[] = {{1, E_NOTIMPL}, {4, E_NOTIMPL}, {0, E_INVALIDARG}, {8, E_INVALIDARG}};
    for (const auto& [device, result] : devices) {
        ASSERT_OK(sample->CreateDeviceProfile(ZAR9_DEVICE_ZUNE));
        EXPECT_HR(result, sample->CreateDeviceProfile(device));
        // The failed device is remembered, so a second attempt gives the same code. This must be
        // asked before HasProfile, which makes the object forget it.
        EXPECT_HR(result, sample->RecreateProfile());
        EXPECT_FALSE(HasProfile());
        EXPECT_HR(E_INVALIDARG, sample->RecreateProfile()) << "GetXML forgets the device";
    }

    // Nine characters are refused with E_INVALIDARG, while ten get as far as E_FAIL, though
    // neither file exists.
    const std::pair<const wchar_t*, HRESULT> sources[] = {
        {L"short.xml", E_INVALIDARG}, {L"absent.xml", E_FAIL}, {L"<CQelvoBEThreeProfilesSet />", E_FAIL}};
    for (const auto& [source, result] : sources) {
        ASSERT_OK(sample->CreateDeviceProfile(ZAR9_DEVICE_ZUNE));
        EXPECT_HR(result, sample->SetProfile(In(source)));
        EXPECT_FALSE(HasProfile());
    }
    EXPECT_HR(E_POINTER, sample->SetVideoBitrate(500));
}

TEST_F(SampleProfileObject, ReplaysTheLastAcceptedValuesOnANewProfile)
{
    // The missing profile is noticed before the bad value, hence E_POINTER and not E_INVALIDARG.
    EXPECT_HR(E_POINTER, sample->SetVideoBitrate(-1));
    EXPECT_OK(sample->ApplySettings()) << "a call without a profile is not remembered";

    ASSERT_OK(sample->CreateDeviceProfile(ZAR9_DEVICE_XBOX));
    EXPECT_OK(sample->SetResizeSize(640, 480));
    EXPECT_OK(sample->SetVideoBitrate(1500));
    // A count of 0 is accepted and ends up as two passes in the check of bTwoPassEncoding below.
    EXPECT_OK(sample->SetPassCount(0));
    EXPECT_OK(sample->SetSplittingSize(700));
    EXPECT_OK(sample->SetFrameRate(29.97));
    EXPECT_OK(sample->SetAudioBitrate(0, 64));
    EXPECT_OK(sample->SetAudioStereoMode(0, ZAR9_STEREO_MODE_MONO));
    EXPECT_OK(sample->SetAudioSampleRate(0, 11025));

    // None of these may replace a remembered value: after the replay the bitrate is still 1500 and
    // the frame rate 29.97. The audio bitrate must be one on offer, which 65 is not, and there is
    // no second audio stream for index 1.
    EXPECT_HR(E_INVALIDARG, sample->SetVideoBitrate(8001));
    EXPECT_HR(E_INVALIDARG, sample->SetSplittingSize(-1));
    EXPECT_HR(E_INVALIDARG, sample->SetFrameRate(121));
    EXPECT_HR(E_INVALIDARG, sample->SetAudioBitrate(0, 65));
    EXPECT_HR(E_INVALIDARG, sample->SetAudioBitrate(1, 128));
    EXPECT_HR(E_INVALIDARG, sample->SetAudioStereoMode(0, 4));

    ASSERT_OK(sample->CreateDeviceProfile(ZAR9_DEVICE_FLASH_VIDEO));
    // A new profile starts with the values of its device; the remembered ones come in only with
    // ApplySettings.
    EXPECT_EQ("320", Stored("iResize_width"));
    ASSERT_OK(sample->ApplySettings());
    EXPECT_EQ("640x480", Stored("iResize_width") + "x" + Stored("iResize_height"));
    EXPECT_EQ("1500", Stored("iBitrate"));
    EXPECT_EQ("true", Stored("bTwoPassEncoding"));
    EXPECT_EQ("700", Stored("llSplittingSize"));
    EXPECT_EQ("29.97 true", Stored("dFrameRate") + " " + Stored("bChangeFrameRate"));
    // Audio choices are stored as positions, not as values: 64 is entry 7 of the bitrates, and
    // 11025 is entry 0 of the sample rates.
    EXPECT_EQ("7", Stored("vBitrate", "lUserChoice"));
    EXPECT_EQ("3", Stored("eStereoMode", "dwUserChoice"));
    EXPECT_EQ("0", Stored("vSampletrate", "lUserChoice"));
}

TEST_F(SampleProfileObject, AQualityLevelSetsOnePassAndTheBitrateOfTheDevice)
{
    ASSERT_OK(sample->CreateDeviceProfile(ZAR9_DEVICE_WII));
    EXPECT_OK(sample->SetPassCount(2));
    // Each call sets the bitrate afresh and does not scale the one before: 4000, down to 2000, up
    // to 4000 again, then 3000. Level 7 gives the 2000 that the device starts with.
    for (const auto& [level, bitrate] : {std::pair{1, "4000"}, {7, "2000"}, {2, "4000"}, {3, "3000"}}) {
        EXPECT_OK(sample->SetQualityLevel(level));
        EXPECT_EQ(bitrate, Stored("iBitrate"));
    }
    EXPECT_EQ("false", Stored("bTwoPassEncoding"));

    ASSERT_OK(sample->CreateDeviceProfile(ZAR9_DEVICE_XBOX));
    EXPECT_OK(sample->ApplySettings());
    // The level is remembered, not its bitrate: level 3 was the last one set, and it means 6000
    // here where it meant 3000 before.
    EXPECT_EQ("6000", Stored("iBitrate"));

    // Building the profile again brings back the device's own 910. The replay that worked a moment
    // ago fails after this.
    ASSERT_OK(sample->RecreateProfile());
    EXPECT_EQ("910", Stored("iBitrate"));
    EXPECT_HR(E_INVALIDARG, sample->ApplySettings()) << "the audio bitrate replays as 0";

    ASSERT_OK(sample->CreateDeviceProfile(ZAR9_DEVICE_FLASH_VIDEO));
    // This device has no quality levels.
    EXPECT_HR(E_NOTIMPL, sample->SetQualityLevel(1));
}

TEST_F(SampleProfileObject, AdjustsALoadedProfile)
{
    ASSERT_OK(sample->SetProfile(In(ExampleProfile("psp"))));
    EXPECT_OK(sample->SetVideoBitrate(900));
    EXPECT_EQ("900", Stored("iBitrate"));
    // NAN compares false with any bound, so a plain range check written the wrong way round would
    // let it through.
    EXPECT_HR(E_INVALIDARG, sample->SetFrameRate(NAN));
    // Quality levels depend on the device, and a loaded profile has none.
    EXPECT_HR(E_ACCESSDENIED, sample->SetQualityLevel(1));

    ASSERT_OK(sample->SetProfile(In(L"<CQelvoBEProfile sName='\u00E9\u65E5' />")));
    EXPECT_EQ(Narrow(L"\u00E9\u65E5"), Stored("CQelvoBEProfile", "sName"));
    // This profile has no encoders, which gives E_POINTER; an encoder that the setter does not
    // serve gives E_FAIL in the test below.
    EXPECT_HR(E_POINTER, sample->SetResizeSize(640, 480));
    EXPECT_HR(E_POINTER, sample->SetAudioBitrate(0, 128));

    // With no device to build from, the call fails and the loaded profile is lost as well.
    EXPECT_HR(E_INVALIDARG, sample->RecreateProfile());
    EXPECT_FALSE(HasProfile());
}

TEST_F(SampleProfileObject, TheSettersServeOnlySomeEncoders)
{
    const std::pair<const wchar_t*, HRESULT> videoCases[] = {
        {L"ZAR9x2PropertyAVCProfile", S_OK}, {L"CQelvoBECmVideoSettingMPEG2", E_FAIL}, {L"CPropResizeMode", E_FAIL}};
    for (const auto& [encoder, result] : videoCases) {
        ASSERT_OK(LoadWithEncoder(L"m_CmVideo", encoder));
        EXPECT_HR(result, sample->SetResizeSize(640, 480)) << encoder;
        EXPECT_HR(result, sample->SetVideoBitrate(500)) << encoder;
    }

    // Stereo mode and sample rate share one column because they succeed or fail together. The G726
    // encoder is the reason for having two: it takes a bitrate but denies both of the others.
    const struct {
        const wchar_t* encoder;
        HRESULT bitrate, format;
    } audioCases[] = {
        {L"CQelvoBECmAudioSettingsOGGEncoder", S_OK, S_OK},
        {L"CQelvoBECmAudioSettingsAACEncoder", S_OK, S_OK},
        {L"CQelvoBECmAudioSettingsG726Encoder", S_OK, E_ACCESSDENIED},
        {L"CQelvoBECmAudioSettingsMpegLayer2Encoder", E_FAIL, E_FAIL},
        {L"CQelvoBECmAudioSettingsPCMEncoder", E_FAIL, E_FAIL},
        {L"CPropResizeMode", E_FAIL, E_FAIL},
    };
    for (const auto& expected : audioCases) {
        SCOPED_TRACE(Narrow(expected.encoder));
        ASSERT_OK(LoadWithEncoder(L"m_CmAudio", expected.encoder));
        EXPECT_HR(expected.bitrate, sample->SetAudioBitrate(0, 32));
        EXPECT_HR(expected.format, sample->SetAudioStereoMode(0, ZAR9_STEREO_MODE_STEREO));
        EXPECT_HR(expected.format, sample->SetAudioSampleRate(0, 22050));
    }
}

} // namespace
