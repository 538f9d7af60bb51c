/*
 * Pins down how settings objects are stored as XML and how lists of profiles behave, then holds
 * the example profiles on disk against their generator and the built-in classes. Many tests write
 * an object with XmlOf() or parse a fragment with Read() and compare text, values or HRESULTs, so
 * a renamed attribute or a moved index fails here. Reading restores state without running the
 * rules that Choose() and SetValue() run, and some expectations rest on that difference. The
 * example tests load files from examples/profiles below ZAR9_SOURCE_DIR, so they need the source
 * tree at run time.
 */
#include "Documents.h"
#include "ExampleProfiles.h"

#include "Qelvo2/propsys/ClassRegistry.h"
#include "Qelvo2/settings/AudioEncoders.h"
#include "Qelvo2/settings/AvcProfile.h"
#include "Qelvo2/settings/Mpeg4Settings.h"
#include "Qelvo2/settings/MpegSettings.h"
#include "Qelvo2/settings/ProfileLists.h"
#include "Qelvo2/settings/VideoEncoders.h"
#include "support/Files.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

// clang-format off
constexpr const char* kClassNames[] = {
    "CQelvoBECmFileFormatSettings", "CPropContainerFormat", "CPropContainer3GPPSpecification", "CPropResizeMode",
    "CPropImageEnhanceMode", "CQelvoBECmDeviceFormatSettings", "CQelvoBECmDeviceScreenSize", "CQelvoBEProfile",
    "CQelvoBEThreeProfilesSet", "CZAR9BE1ProfileManager", "CQelvoBEProfilesManager", "CQelvoBECmVideoSettings",
    "CQelvoBECmVideoSettingZAR9", "CPropZAR9EncoderFOURCCs", "CPropEncoderProfile", "CPropVideoQuality",
    "CPropQuantizationMode", "CPropPsychovisualLevel", "CPropContentType", "CPropInterlaced", "CQelvoBECmResizeMethod",
    "CQelvoBECmVideoSettingWMV", "CQelvoBECmVideoSettingMJPEG", "CQelvoBECmVideoSettingFLV",
    "CQelvoBECmVideoSettingMPEG1", "CQelvoBECmVideoSettingMPEG2", "CPropDisplayAspectRatio",
    "CPropVideoBitrateControlMode", "ZAR9x2PropertyAVCProfile", "ZAR9x2FLVEncoderDoc", "CDSCQelvoBECmLongVector",
    "CQelvoBECmAudioSettings", "CQelvoBECmAudioSettingsLameEncoder", "CQelvoBECmAudioSettingsMpegLayer2Encoder",
    "CQelvoBECmAudioSettingsOGGEncoder", "CQelvoBECmAudioSettingsAACEncoder", "CQelvoBECmAudioSettingsWMAEncoder",
    "CQelvoBECmAudioSettingsIMAADPCMEncoder", "CQelvoBECmAudioSettingsPCMEncoder", "CQelvoBECmAudioSettingsFLAC",
    "CQelvoBECmAudioSettingsAMREncoder", "CQelvoBECmAudioSettingsG726Encoder", "CDSCQelvoBECmAudioBitrateMode",
    "CDSCQelvoBECmAudioSettingsStereomode",
};
// clang-format on

/// Gives every attribute that holds a whole number a value of its own.
std::string WithDistinctNumbers(std::string xml)
{
    // The first match, say lType="3", becomes lType="1000" and the next whole number 1001. Values
    // such as "-1", "25.5", "100 kbit" or an empty one stay, because their run of digits is empty
    // or does not reach the closing quote. An index such as lUserChoice also gets a number far
    // outside its list, and the round trip has to keep it.
    int next = 1000;
    // The search resumes at at + 1, which lies before the replaced digits, so a value that grows
    // from one digit to four cannot make it miss the next attribute.
    for (size_t at = xml.find("=\""); at != xml.npos; at = xml.find("=\"", at + 1)) {
        const size_t start = at + 2;
        const size_t end = xml.find_first_not_of("0123456789", start);
        // A value of exactly eight digits is left alone, while one of seven or nine is replaced.
        const bool isBuffer = end - start == 8;
        if (end > start && xml[end] == '"' && !isBuffer)
            xml.replace(start, end - start, std::to_string(next++));
    }
    return xml;
}

// Many attributes of a fresh object are 0, so two that trade places, or one that is written but
// not read back, could pass a plain round trip. With distinct numbers the texts differ. A new
// class is covered only once its name is in kClassNames.
TEST(SettingsDocuments, EveryClassIsCreatableByNameAndKeepsWhatItReads)
{
    RegisterSettingsClasses();
    for (const char* name : kClassNames) {
        SCOPED_TRACE(name);
        const std::unique_ptr<CPSDOM> object = CreateObjectByClassName(name);
        ASSERT_TRUE(object);
        // Fails if a name is registered for the wrong class, which the null check above would let
        // through.
        EXPECT_EQ(name, object->GetClassName());

        const std::string changed = WithDistinctNumbers(XmlOf(*object));
        std::unique_ptr<CPSDOM> read;
        // The pointer is of the base type and does not tell which class to expect, so the name is
        // passed along. Read() has a concrete type and leaves it out.
        ASSERT_OK(ObjectFromXMLText(read, changed, name));
        EXPECT_EQ(changed, XmlOf(*read));
    }
}

// Guards the text itself, not just the round trip: a change made to both writer and reader would
// pass the test above but could no longer read stored profiles.
TEST(SettingsDocuments, TheStoredFormOfAnEncoderListStaysAsItIs)
{
    CQelvoBECmAudioSettings audio;
    // SelectValue() takes a value of the list, not an index. 5900 is the third of
    // 4750;5150;5900;..., hence lUserChoice="2" below, while the default stays at index 7, which
    // is 12200.
    ASSERT_OK(audio.Select<CQelvoBECmAudioSettingsAMREncoder>()->vBitrate.SelectValue(5900));

    // An item's tag is "v", its index in four digits and its class name. m_vsItemsName repeats
    // that tag followed by ";A_Z", and m_lChoice="0" points at the encoder that Select() has just
    // put into the empty list. Attribute names are keys of the stored form, so lDeafultValue has
    // to keep this spelling.
    EXPECT_EQ(
        R"(<CQelvoBECmAudioSettings dwDescrSID="25763" dwNameSID="25762" hrChangeable="0" hrVisible="0" )"
        R"(sDescr="Sets the active audio codec." sName="Audio Codec">)"
        R"(<bDirectStream defValue="false" dwDescrSID="25881" dwNameSID="25880" hrChangeable="0" hrVisible="0" )"
        R"(lType="3" sDescr="Accept the input stream without conversion." sName="Direct stream" value="false" />)"
        R"(<iVolumeLevel defValue="100" dwDescrSID="25769" dwNameSID="25768" hrChangeable="0" hrVisible="0" )"
        R"(maxValue="500" minValue="0" )"
        R"(sDescr="Use this value to set the Volume Level. To high values can result in Clipping." )"
        R"(sName="Set Volume Level" step="1" value="100" />)"
        R"(<vEncoders m_lChoice="0" m_lDefChoice="-1" m_vsItemsName="v0000CQelvoBECmAudioSettingsAMREncoder;A_Z">)"
        R"(<v0000CQelvoBECmAudioSettingsAMREncoder dwDescrSID="25885" dwNameSID="25884" )"
        R"(guidEncoder="{00000016-EEF4-493D-97C5-0D0E484C565D}" hrChangeable="0" hrVisible="1" )"
        R"(sDescr="AMR speech audio encoder" sName="AMR encoder">)"
        R"(<vBitrate dwDescrSID="25909" dwNameSID="25908" hrChangeable="0" hrVisible="0" lDeafultValue="7" )"
        R"(lUserChoice="2" sDescr="Set bitrate for audio stream." sName="Bitrate" )"
        R"(vlValues="4750;5150;5900;6700;7400;7950;10200;12200;" />)"
        R"(</v0000CQelvoBECmAudioSettingsAMREncoder></vEncoders></CQelvoBECmAudioSettings>)",
        XmlOf(audio));
}

// Covers number members that would hold an indeterminate value if they had no initializer. Such a
// value can happen to be zero, so a pass here does not replace initializing a new member.
TEST(SettingsDocuments, MembersThatNoConstructorNamesAreWrittenAsZero)
{
    for (const std::string& xml : {XmlOf(CQelvoBEProfile()), XmlOf(CQelvoBEThreeProfilesSet()),
                                   XmlOf(CQelvoBECmDeviceFormatSettings()), XmlOf(CQelvoBECmDeviceScreenSize())}) {
        // Cutting at the first ">" leaves the root's own attributes. Without it, a child with
        // dwNameSID="0" could satisfy the match in place of the root.
        const std::string rootTag = xml.substr(0, xml.find('>'));
        EXPECT_THAT(rootTag, testing::AllOf(HasSubstr(R"(dwDescrSID="0")"), HasSubstr(R"(dwNameSID="0")"),
                                            HasSubstr(R"(hrChangeable="0" hrVisible="0")")));
    }
    EXPECT_THAT(XmlOf(CQelvoBEProfilesManager()), HasSubstr(R"(m_nSchemaVersion="0")"));
}

// Elements missing from the text keep what the constructor gave them. The list holds two encoders
// and m_lChoice="1" picks the second, the one whose element is given; the first is listed by name
// alone.
TEST(SettingsDocuments, AShortProfileChangesOnlyWhatItNames)
{
    const auto profile = Read<CQelvoBEProfile>(R"(sName="Short")", R"(
        <m_CmFile>
          <eContainerFormat dwUserChoice="1" />
          <bTwoPassEncoding value="true" />
          <m_CmVideo>
            <vEncoders m_lChoice="1" m_vsItemsName="v0000CQelvoBECmVideoSettingFLV;A_Zv0001CQelvoBECmVideoSettingZAR9;A_Z">
              <v0001CQelvoBECmVideoSettingZAR9>
                <iBitrate value="12000" />
              </v0001CQelvoBECmVideoSettingZAR9>
            </vEncoders>
          </m_CmVideo>
        </m_CmFile>)");
    const CQelvoBECmFileFormatSettings& file = profile->m_CmFile;

    EXPECT_EQ(Container::Wmv, file.eContainerFormat.GetValue());
    // Choosing Wmv through Choose() would also change the extension to "wmv". Here only the stored
    // index is restored, so the extension below is still the constructor's "avi".
    EXPECT_TRUE(file.bTwoPassEncoding.value) << "reading runs no rule";
    EXPECT_EQ("avi", file.sFileExt.value);
    EXPECT_EQ(25.0, file.dFrameRate.value);
    EXPECT_EQ(0, file.m_CmAudio.GetCount());

    const auto* video = file.m_CmVideo.GetChosen<CQelvoBECmVideoSettingZAR9>();
    ASSERT_TRUE(video);
    EXPECT_EQ(12000, video->iBitrate.value);
    // iKFInterval has no element in the text and so keeps its default of 300, whereas iBitrate
    // above has one.
    EXPECT_EQ(300, video->iKFInterval.value);
    EXPECT_EQ(Mpeg4FourCC::Dx50, video->fourcc.GetValue());
    // The encoder's element is there but carries no guidEncoder, so the GUID becomes all zero
    // instead of keeping the constructor's.
    EXPECT_EQ(GUID{}, video->guidEncoder) << "an element that is present resets its absent attributes";
}

// The rows a class writes and the items it offers for choice are two separate sets. ePROFILE_ASL5
// is written but cannot be chosen; "No resize" is the value of a new resize method but is not
// written.
TEST(SettingsDocuments, RowsAndMembersCanBePersistedWithoutBeingItemsAndTheReverse)
{
    CPropEncoderProfile profile;
    EXPECT_THAT(XmlOf(profile), HasSubstr("<ePROFILE_ASL5 "));
    EXPECT_HR(E_FAIL, profile.Choose(Mpeg4Profile::Asl5));
    EXPECT_OK(profile.Choose(Mpeg4Profile::HighDefinition));

    CQelvoBECmResizeMethod method;
    EXPECT_EQ(ResizeMethod::Off, method.GetValue());
    EXPECT_THAT(XmlOf(method), testing::AllOf(Not(HasSubstr("No resize")), HasSubstr("m_dwDefaultMethod=")));

    // Both classes are encoders, yet they leave out the guidEncoder attribute that the AMR encoder
    // writes. Adding it to them would change their stored form.
    EXPECT_THAT(XmlOf(CQelvoBECmAudioSettingsPCMEncoder()), Not(HasSubstr("guidEncoder")));
    EXPECT_THAT(XmlOf(ZAR9x2PropertyAVCProfile()), Not(HasSubstr("guidEncoder")));
}

// An index can come from any stored text, so the getters have to cope with one outside the list.
TEST(SettingsDocuments, IndicesOutsideTheirListsFallBackOrGiveNoValue)
{
    // Index 9 is past the end, so the value comes from the default index 3, which is Low.
    EXPECT_EQ(VideoQuality::Low, Read<CPropVideoQuality>(R"(dwUserChoice="9" dwDefPropIndex="3")")->GetValue());
    // Here both the choice -1 and the default 6 miss the list. GetChoiceValue() then reports
    // kNoValue, and GetValueOr() hands back its argument.
    const auto lost = Read<CPropVideoQuality>(R"(dwUserChoice="-1" dwDefPropIndex="6")");
    EXPECT_EQ(kNoValue, lost->GetChoiceValue());
    EXPECT_EQ(VideoQuality::High, lost->GetValueOr(VideoQuality::High));

    // Index 0 succeeds with -1 for both sides, so a caller must not take S_OK to mean a usable
    // ratio. Index 3 gives 2.21:1 in whole numbers, as 221 and 100. Indices 4 and -1 lie just
    // outside the list.
    const struct {
        const char* choice;
        HRESULT result;
        int32_t x, y;
    } ratios[] = {{"0", S_OK, -1, -1},   {"1", S_OK, 4, 3},         {"2", S_OK, 16, 9},
                  {"3", S_OK, 221, 100}, {"4", E_INVALIDARG, 0, 0}, {"-1", E_INVALIDARG, 0, 0}};
    for (const auto& expected : ratios) {
        // The stored lValue="7" of the 4:3 row is there to be ignored: choice 1 still has to give
        // 4 and 3.
        const auto ratio = Read<CPropDisplayAspectRatio>(FormatText(R"(dwUserChoice="%s")", expected.choice),
                                                         R"(<eDARatio4to3 lValue="7" />)");
        // Starting from 5 shows that a failing call overwrites both outputs with 0 instead of
        // leaving them untouched.
        int32_t x = 5, y = 5;
        EXPECT_HR(expected.result, ratio->GetAspectRatio(x, y));
        EXPECT_EQ(std::pair(expected.x, expected.y), std::pair(x, y));
    }
}

// AddItem() treats its argument by class. A profile is added as it is, a set as three profiles,
// and a collection as the profiles directly in it: of its items 0 to 3, the set at 1 and the
// resize mode at 2 are passed over. That makes 1 + 3 + 2 = 6 items.
TEST(ProfileLists, ASetIsSplitHighFirstAndACollectionGivesOnlyItsOwnProfiles)
{
    CZAR9BE1ProfileManager manager;
    EXPECT_OK(manager.AddItem(Read<CQelvoBEProfile>(R"(sName="single")")));
    // The members are given from low to high, so the order expected below comes from AddItem() and
    // not from the text.
    EXPECT_OK(manager.AddItem(Read<CQelvoBEThreeProfilesSet>(
        "", R"(<m_ProfilLow sName="low" /><m_ProfilMedium sName="medium" /><m_ProfilHigh sName="high" />)")));
    EXPECT_OK(manager.AddItem(Read<CQelvoBEProfilesManager>("", R"(
        <m_vProfiles m_vsItemsName="v0000CQelvoBEProfile;A_Zv0001CQelvoBEThreeProfilesSet;A_Zv0002CPropResizeMode;A_Zv0003CQelvoBEProfile;A_Z">
          <v0000CQelvoBEProfile sName="first" /><v0003CQelvoBEProfile sName="last" />
        </m_vProfiles>)")));

    EXPECT_HR(E_POINTER, manager.AddItem(nullptr));
    EXPECT_HR(E_INVALIDARG, manager.AddItem(std::make_unique<CQelvoBECmFileFormatSettings>()));
    // The manager is a local variable, so AddItem() has to let go of a pointer to itself without
    // deleting it.
    EXPECT_HR(E_INVALIDARG, manager.AddItem(std::unique_ptr<CPSDOM>(&manager)));

    std::vector<std::string> names;
    for (const CProfileGroup* profile : manager.ItemsOf<CProfileGroup>())
        names.push_back(profile->sName);
    // The three refused calls above have left nothing in the list.
    EXPECT_THAT(names, ElementsAre("single", "high", "medium", "low", "first", "last"));
    // ItemsOf() yields just the items of the class asked for. Equal counts show that no item of
    // another class has slipped in.
    EXPECT_EQ(std::ssize(names), manager.GetCount());
}

// A manager given to AddItem() is taken over rather than appended: its name, ids and list replace
// those of the receiver, which keeps its own picture.
TEST(ProfileLists, AnotherManagerReplacesAllButThePicture)
{
    CZAR9BE1ProfileManager manager;
    manager.oPicture.m_sType = "PNG";
    // Gives the manager an item to lose. Were the other list appended, the count below would be 2
    // instead of 1.
    ASSERT_OK(manager.AddItem(std::make_unique<CQelvoBEProfile>()));

    ASSERT_OK(manager.AddItem(Read<CZAR9BE1ProfileManager>(R"(sName="other" dwNameSID="7")", R"(
        <oPicture m_sType="GIF" />
        <vProfiles m_vsItemsName="v0000CQelvoBEThreeProfilesSet;A_Z" />)")));

    EXPECT_EQ("other", manager.sName);
    EXPECT_EQ(7u, manager.dwNameSID);
    EXPECT_EQ("PNG", manager.oPicture.m_sType);
    EXPECT_EQ(1, manager.GetCount());
    // A set that arrives inside another manager stays whole, unlike one passed to AddItem()
    // directly, which is split in three.
    EXPECT_TRUE(manager.GetItemAs<CQelvoBEThreeProfilesSet>(0));
}

// The choice is followed through two levels: m_lChoice picks an item of the collection and, if
// that is a set, dwUserChoice picks a profile within it. The pair 1, 2 thus gives "high", and 1, 3
// gives null because the set ends at index 2. Item 2 exists but is no profile, and 3 and -5 lie
// outside the list; these give null too.
TEST(ProfileLists, TheSelectedProfileOfACollection)
{
    const struct {
        int choice, choiceInSet;
        const char* name;
    } cases[] = {{0, 0, "single"}, {1, 2, "high"}, {1, 3, "none"}, {2, 0, "none"}, {3, 0, "none"}, {-5, 0, "none"}};

    for (const auto& expected : cases) {
        const auto collection = Read<CQelvoBEProfilesManager>("", FormatText(R"(
            <m_vProfiles m_lChoice="%d" m_vsItemsName="v0000CQelvoBEProfile;A_Zv0001CQelvoBEThreeProfilesSet;A_Zv0002CPropResizeMode;A_Z">
              <v0000CQelvoBEProfile sName="single" />
              <v0001CQelvoBEThreeProfilesSet dwUserChoice="%d"><m_ProfilHigh sName="high" /></v0001CQelvoBEThreeProfilesSet>
            </m_vProfiles>)",
                                                                             expected.choice, expected.choiceInSet));
        const CQelvoBEProfile* profile = collection->GetSelectedProfile();
        EXPECT_EQ(expected.name, profile ? profile->sName : "none") << expected.choice << " " << expected.choiceInSet;
    }
}

// What a stored example must turn out to be after reading, as opposed to the struct of the same
// name in ExampleProfiles.cpp, which says how to build one.
struct Example {
    const char* name;
    Container container;
    std::string_view videoClass;
    std::string_view audioClass;
    int32_t sampleRate;
    int32_t width = 0; ///< 0 keeps the source's size.
};

constexpr auto kMpeg4 = CQelvoBECmVideoSettingZAR9::kClassName;
constexpr auto kMpeg1 = CQelvoBECmVideoSettingMPEG1::kClassName;
constexpr auto kMpeg2 = CQelvoBECmVideoSettingMPEG2::kClassName;
constexpr auto kMp3 = CQelvoBECmAudioSettingsLameEncoder::kClassName;
constexpr auto kLayer2 = CQelvoBECmAudioSettingsMpegLayer2Encoder::kClassName;
constexpr auto kAac = CQelvoBECmAudioSettingsAACEncoder::kClassName;
constexpr auto kWma = CQelvoBECmAudioSettingsWMAEncoder::kClassName;

// Kept by hand beside the generator's table, so a changed codec, rate or width there needs the
// same change here. A new example without a row here is still checked by the tests that go through
// ExampleProfileNames(), but not by the next one. An empty videoClass means that no video encoder
// may be chosen. The 8000 of "3gp" and "nintendo" is the encoder's own rate, as the generator sets
// none for them.
constexpr Example kExamples[] = {
    {"avi", Container::Avi, kMpeg4, kMp3, 44100},
    {"wmv", Container::Wmv, CQelvoBECmVideoSettingWMV::kClassName, kWma, 44100},
    {"mpeg1", Container::Mpeg1, kMpeg1, kLayer2, 44100},
    {"mpeg2", Container::Mpeg2, kMpeg2, kLayer2, 48000},
    {"mp4", Container::Mp4, ZAR9x2PropertyAVCProfile::kClassName, kAac, 48000},
    {"3gp", Container::ThreeGpp, kMpeg4, CQelvoBECmAudioSettingsAMREncoder::kClassName, 8000, 176},
    {"psp", Container::Psp, kMpeg4, kAac, 24000, 320},
    {"nintendo", Container::Nintendo, kMpeg4, CQelvoBECmAudioSettingsG726Encoder::kClassName, 8000, 240},
    {"asf", Container::Asf, kMpeg4, kMp3, 44100},
    {"flv", Container::Flv, CQelvoBECmVideoSettingFLV::kClassName, kMp3, 44100},
    {"vcd", Container::Vcd, kMpeg1, kLayer2, 44100, 352},
    {"svcd", Container::Svcd, kMpeg2, kLayer2, 44100, 480},
    {"mvcd", Container::Mvcd, kMpeg1, kLayer2, 44100, 352},
    {"dvd", Container::Dvd, kMpeg2, kLayer2, 48000, 720},
    {"ts", Container::Ts, kMpeg2, kLayer2, 48000},
    {"hdts", Container::HdTs, kMpeg2, kLayer2, 48000, 1920},
    {"mp3", Container::Mp3, {}, kMp3, 44100},
    {"mpa", Container::Mpa, {}, kLayer2, 44100},
    {"ogg", Container::Ogg, {}, CQelvoBECmAudioSettingsOGGEncoder::kClassName, 44100},
    {"wma", Container::Wma, {}, kWma, 44100},
    {"wav", Container::Wave, {}, CQelvoBECmAudioSettingsPCMEncoder::kClassName, 44100},
    {"flac", Container::Flac, {}, CQelvoBECmAudioSettingsFLAC::kClassName, 44100},
};

TEST(ExampleProfiles, EachSelectsWhatItsNameSays)
{
    for (const Example& example : kExamples) {
        SCOPED_TRACE(example.name);
        std::unique_ptr<CQelvoBEProfile> profile;
        const std::wstring path = Widen(FormatText("%s/examples/profiles/%s.xml", ZAR9_SOURCE_DIR, example.name));
        ASSERT_OK(ObjectFromXMLFile(path.c_str(), profile));
        const CQelvoBECmFileFormatSettings& file = profile->m_CmFile;
        EXPECT_EQ(example.container, file.eContainerFormat.GetValue());

        // Null for the audio-only examples, for which the next lines expect an empty class name, a
        // width of 0 and no resizing.
        const auto* video = file.m_CmVideo.GetChosen<CVideoEncoderSettings>();
        EXPECT_EQ(example.videoClass, video ? video->GetClassName() : "");
        EXPECT_EQ(example.width, video ? video->iResize_width.value : 0);
        // Ties the width to the resize mode in both directions: a width without a mode fails, and
        // so does a mode without a width.
        EXPECT_EQ(example.width == 0, file.eResizeMode.GetValue() == ResizeMode::Off);

        const auto* audio = file.m_CmAudio.GetChosen<CAudioEncoderSettings>();
        ASSERT_TRUE(audio);
        EXPECT_EQ(example.audioClass, audio->GetClassName());
        EXPECT_EQ(example.sampleRate, audio->GetSampleRate());
        // Compares the GUID read from the file with the one the class declares, so a file written
        // before a change of that constant fails.
        if (example.audioClass == kWma) {
            EXPECT_EQ(CQelvoBECmAudioSettingsWMAEncoder::kCodec.encoder, audio->guidEncoder);
        }
    }
}

std::wstring ExamplePath(std::string_view name)
{
    // A string_view need not end in a null character, so its length is passed with %.*s.
    return Widen(FormatText("%s/examples/profiles/%.*s.xml", ZAR9_SOURCE_DIR, int(name.size()), name.data()));
}

// Fails when the generator or a class it uses changes its output without the files being written
// again, and when the directory and the generator's table name different files.
TEST(ExampleProfiles, AreWhatTheirGeneratorWrites)
{
    std::vector<std::string> generated;
    for (const std::string_view name : ExampleProfileNames()) {
        SCOPED_TRACE(name);
        generated.push_back(std::string(name) + ".xml");
        const std::string xml = MakeExampleProfile(name);
        // An empty text means that the generator failed, for which it prints the reason to stderr,
        // or does not know the name. Stopping here avoids a misleading comparison with the file.
        ASSERT_FALSE(xml.empty());
        EXPECT_TRUE(FileHolds(ExamplePath(name), xml))
            << "To write the examples anew: build/release/tests/MakeExampleProfiles examples/profiles";
    }
    std::vector<std::string> committed;
    // Each entry of the directory counts, so a file left behind by a removed example fails the
    // comparison as well. The order of iteration is unspecified, hence the sorting below.
    for (const auto& entry : std::filesystem::directory_iterator(ZAR9_SOURCE_DIR "/examples/profiles"))
        committed.push_back(entry.path().filename().string());
    std::ranges::sort(generated);
    std::ranges::sort(committed);
    EXPECT_EQ(generated, committed);
}

/// Those of the chosen video encoder, or of a new object of its class.
std::tuple<std::string, int32_t, int32_t> Bitrate(const CVideoEncoderSettings& video)
{
    // The current value is left out, since a profile may set its own; name and limits have to
    // match a new object's.
    return {video.iBitrate.sName, video.iBitrate.minValue, video.iBitrate.maxValue};
}

// Shows that an object read from a file behaves like one built in code: it survives another round
// trip, and its rules and limits still work. The steps change the profile, so the round trip comes
// first.
TEST(ExampleProfiles, HaveTheNamesLimitsAndRulesOfTheBuiltInClasses)
{
    for (const std::string_view name : ExampleProfileNames()) {
        SCOPED_TRACE(name);
        std::unique_ptr<CQelvoBEProfile> profile;
        ASSERT_OK(ObjectFromXMLFile(ExamplePath(name).c_str(), profile));
        CQelvoBECmFileFormatSettings& file = profile->m_CmFile;

        // What is read is what is written.
        std::unique_ptr<CQelvoBEProfile> again;
        ASSERT_OK(ObjectFromXMLText(again, XmlOf(*profile)));
        EXPECT_EQ(XmlOf(*profile), XmlOf(*again));

        // Off, if it was not, and on again.
        file.bChangeFrameRate.SetValue(false);
        EXPECT_FALSE(file.dFrameRate.IsEnabled());
        file.bChangeFrameRate.SetValue(true);
        EXPECT_TRUE(file.dFrameRate.IsEnabled());
        // Switching off and on must leave the upper limit at the constructor's value.
        EXPECT_EQ(CQelvoBECmFileFormatSettings().dFrameRate.maxValue, file.dFrameRate.maxValue);

        // Picks a container that differs from the current one, so the choice is a real change: the
        // "wmv" example goes to Avi, the others to Wmv. The extension has to follow, also where
        // the profile had set another, such as "mpg".
        const Container other = file.eContainerFormat.GetValue() == Container::Wmv ? Container::Avi : Container::Wmv;
        ASSERT_OK(file.eContainerFormat.Choose(other));
        EXPECT_EQ(other == Container::Wmv ? "wmv" : "avi", file.sFileExt.value);

        auto* video = file.m_CmVideo.GetChosen<CVideoEncoderSettings>();
        // Audio-only profiles have no video encoder, and the AVC class is exempt from the
        // comparison with a new object.
        if (video && !DomCast<ZAR9x2PropertyAVCProfile>(video)) {
            const std::unique_ptr<CPSDOM> fresh = CreateObjectByClassName(video->GetClassName());
            EXPECT_EQ(Bitrate(*DomCast<CVideoEncoderSettings>(fresh.get())), Bitrate(*video));
            // The value lies above the maximum, and SetValue() has to refuse it rather than clamp
            // it.
            EXPECT_HR(E_INVALIDARG, video->iBitrate.SetValue(99'999));
        }
    }
}

} // namespace
