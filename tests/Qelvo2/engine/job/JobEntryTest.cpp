/*
 * Checks a job's XML form, the check on the classes it holds, and its duration, copying and
 * saving. FullJob builds the usual test object, XmlOf turns it into text and Read turns text back
 * into objects. Two jobs count as equal when their texts match. The text leaves out the media
 * comment, so TagCountOf looks at that separately.
 */
#include "Qelvo2/engine/job/JobEntry.h"

#include "Qelvo2/engine/job/ProcessingSettings.h"
#include "Qelvo2/propsys/Xml.h"
#include "Qelvo2/settings/AudioEncoders.h"
#include "Qelvo2/settings/FileFormatSettings.h"
#include "Qelvo2/settings/VideoEncoders.h"
#include "support/Files.h"
#include "support/Results.h"

#include <gmock/gmock.h>

using testing::HasSubstr;

namespace {

// A failed conversion is recorded and the text so far is returned, because a googletest ASSERT_
// cannot stand in a function that returns a value.
std::string XmlOf(const CPSDOM& object)
{
    std::string xml;
    EXPECT_OK(ObjectToXMLText(xml, &object));
    return xml;
}

// The result can be null after a failed read, so test it before dereferencing it. Class is the
// type expected at the root of the document.
template <class Class>
std::unique_ptr<Class> Read(const std::string& xml)
{
    std::unique_ptr<Class> object;
    EXPECT_OK(ObjectFromXMLText(object, xml));
    return object;
}

using Ranges = std::vector<std::pair<int64_t, int64_t>>;

// Makes one segment per pair, in the order given. The bounds are not checked, so a case can pass
// -1 or an empty range, and an empty list gives a source without segments.
CQelvoBEOneFileSource SourceWith(const Ranges& ranges)
{
    CQelvoBEOneFileSource source;
    for (const auto& [start, stop] : ranges) {
        CQelvoBESourceSegment segment;
        segment.rtStart = start;
        segment.rtStop = stop;
        source.AddSegment(segment);
    }
    return source;
}

// The first zone carries a rotator document with mode 2, the second has an empty settings
// container. The round trip must keep both and their order.
CZAR9StreamProcessorFilter Rotator()
{
    ZAR9VideoRotatorSettingsDoc settings;
    settings.eRotationMode = 2;
    CZAR9StreamProcessorFilterZone zone;
    zone.m_ocFormatSettings.SetObjectCopy(&settings);

    CZAR9StreamProcessorFilter filter;
    filter.m_eFilterType = kFilterTypeRotator;
    filter.m_vZones.AddCopy(zone);
    filter.m_vZones.AddCopy({});
    return filter;
}

/// A job with something in every list and container.
CQelvoBEJobEntry FullJob()
{
    CQelvoBECmFileFormatSettings format;
    // Both choices must be made before the streams below take their settings from the two parts of
    // this format.
    format.m_CmVideo.Select<CQelvoBECmVideoSettingFLV>();
    format.m_CmAudio.Select<CQelvoBECmAudioSettingsFLAC>();

    CQelvoBEOneFileSource source = SourceWith({{10, 30}});
    // The accented letters test the encoding, while the ampersand and angle brackets must be
    // escaped in XML.
    source.SetFileName(L"d\u00E9j\u00E0 & <vu>");
    source.SetFileType(kSourceKindDVD);
    source.lTitle = 3;
    // The second bookmark does not fit in 32 bits, so a narrower type anywhere on the way would
    // show. Segment 0 exists because one range was passed above.
    source.GetSegment(0)->vBookmark = {100, 5'000'000'000};

    CQelvoBEDestStream video;
    video.SetStreamSettings(&format.m_CmVideo);
    video.oStreamProcessor.AddFilter(Rotator());
    CQelvoBEDestStream audio;
    audio.SetStreamSettings(&format.m_CmAudio);
    audio.lStreamID = 1001;

    CQelvoBEJobEntry job;
    job.SetFileName(L"out.flv");
    job.SetFormatSettings(&format);
    job.AddSource(source);
    job.AddVideoStream(video);
    job.AddAudioStream(audio);
    // A default stream has an empty settings container, written as AATypeName="". One case of the
    // class check replaces exactly that text.
    job.AddSubpictureStream({});
    // This tag must survive copying but not the trip through XML, so tests expect a count of 1 in
    // a copy and 0 after reading.
    job.GetMediaComment().SetValue("title", "Not in the document");
    return job;
}

ULONG TagCountOf(const CQelvoBEJobEntry& job)
{
    ULONG count = 0;
    job.GetMediaComment().GetCount(&count);
    return count;
}

} // namespace

TEST(JobDocument, HasTheNamesAndDefaultsThatHostsRelyOn)
{
    // An empty list is written the same way everywhere, with only the tag changing:
    // list("m_vZones") begins with <m_vZones m_lChoice="-1".
    const auto list = [](std::string name) {
        return "<" + name + R"( m_lChoice="-1" m_lDefChoice="-1" m_vsItemsName="" />)";
    };
    // The quotes are part of this string, so the literals before it end at the equals sign.
    const std::string none = "\"{00000000-0000-0000-0000-000000000000}\"";

    // The whole text is compared, so order counts too. Attributes precede child elements, and each
    // group follows the byte order of its names, with capitals before small letters:
    // m_FormatSettings comes before m_vAudioStreams.
    EXPECT_EQ(R"(<CQelvoBEJobEntry m_sFileName=""><m_FormatSettings AATypeName="" />)" + list("m_vAudioStreams") +
                  list("m_vSegments") + list("m_vSubpictureStreams") + list("m_vVideoStreams") + "</CQelvoBEJobEntry>",
              XmlOf(CQelvoBEJobEntry()));
    EXPECT_EQ("<CQelvoBEOneFileSource guidFileType=" + none + R"( lChapter="-1" lTitle="-1" m_guidFileSource=)" + none +
                  " m_guidSourceSplitter=" + none + " m_guidSourceSplitter2=" + none + R"( sFileName="">)" +
                  list("vInpSegments") + "</CQelvoBEOneFileSource>",
              XmlOf(CQelvoBEOneFileSource()));
    EXPECT_EQ(R"(<CQelvoBESourceSegment cMetaArtist="" cMetaComment="" cMetaTitle="" dwType="0" rtStart="-1" )"
              R"(rtStop="-1" vBookmark="" />)",
              XmlOf(CQelvoBESourceSegment()));
    EXPECT_EQ(R"(<CQelvoBEDestStream bMixIntoVideoStream="false" lStreamID="-1">)"
              R"(<oStreamProcessor m_eProcessingStreamType="-1">)" +
                  list("m_vFilters") + R"(</oStreamProcessor><ocStreamSettings AATypeName="" /></CQelvoBEDestStream>)",
              XmlOf(CQelvoBEDestStream()));
    EXPECT_EQ(R"(<CZAR9StreamProcessorFilter m_eFilterType="-1" m_eProcessingType="-1" m_wsDescription="" )"
              R"(m_wsName="">)" +
                  list("m_vZones") + "</CZAR9StreamProcessorFilter>",
              XmlOf(CZAR9StreamProcessorFilter()));
    // A zone's times default to the smallest 64-bit value, not to the -1 that a source segment
    // uses.
    EXPECT_THAT(XmlOf(CZAR9StreamProcessorFilterZone()),
                HasSubstr(R"(m_rtStart="-9223372036854775808" m_rtStop="-9223372036854775808"><m_ocFormatSettings )"));
}

TEST(JobDocument, HasTheSettingsOfTheProcessingFilters)
{
    EXPECT_EQ(R"(<ZAR9VideoEnhancerSettingsDoc bMakeAutoColorBalance="true" dwEnhancementStrength="100" />)",
              XmlOf(ZAR9VideoEnhancerSettingsDoc()));
    EXPECT_EQ(R"(<ZAR9VideoRotatorSettingsDoc eFillMode="0" eRotationMode="0" />)",
              XmlOf(ZAR9VideoRotatorSettingsDoc()));
    // A 3D filter given such a document passes these defaults on to its module, which is why the
    // processor test expects SetMode=8 and SetFeatureCount=32.
    EXPECT_EQ(R"(<ZAR9Video3DSettingsDoc bDrawMotion="false" bFlip="false" eMode3D="8" nBrightness="0" )"
              R"(nDepthEffect="0" nFeatureCount="32" nFrameOffset="1" />)",
              XmlOf(ZAR9Video3DSettingsDoc()));
    EXPECT_EQ(R"(<ZAR9VideoStabilisationSettingsDoc bDrawMotion="false" bFastMode="true" bPreview="false" )"
              R"(bResize="true" bSecondPass="false" bstrTempPath="" eStabMode="0" eStabStrength="1" )"
              R"(nFeatureCount="64" />)",
              XmlOf(ZAR9VideoStabilisationSettingsDoc()));
}

TEST(JobDocument, OneCallRegistersAllThatItCanHold)
{
    RegisterJobClasses();
    // The names range from the job itself to settings nested deep inside it, so a group of classes
    // left out of the registration shows up here by name.
    for (const char* name :
         {"CQelvoBEJobEntry", "CQelvoBESourceSegment", "CZAR9StreamProcessorFilterZone", "ZAR9Video3DSettingsDoc",
          "CQelvoBECmFileFormatSettings", "ZAR9x2PropertyAVCProfile", "CQelvoBECmAudioSettingsG726Encoder"})
        EXPECT_TRUE(CreateObjectByClassName(name)) << name;
}

TEST(JobDocument, ReadsBackWholeButForTheTags)
{
    const std::string xml = XmlOf(FullJob());
    const auto job = Read<CQelvoBEJobEntry>(xml);
    ASSERT_TRUE(job);
    // Equal texts cannot reveal a field that the writer drops both times. The checks on single
    // values below cover that gap.
    EXPECT_EQ(xml, XmlOf(*job));
    EXPECT_EQ(0u, TagCountOf(*job));

    const CQelvoBEOneFileSource& source = *job->GetSource(0);
    EXPECT_STREQ(L"d\u00E9j\u00E0 & <vu>", source.GetFileName());
    EXPECT_TRUE(source.IsDVDSource() && !source.IsMediaFileSource());
    EXPECT_THAT(source.GetSegment(0)->vBookmark, testing::ElementsAre(100, 5'000'000'000));
    EXPECT_EQ(1001, job->GetAudioStream(0)->lStreamID);
    // An index one past the end gives null.
    EXPECT_EQ(nullptr, job->GetAudioStream(1));

    const auto& zones = job->GetVideoStream(0)->oStreamProcessor.GetFilter(0)->m_vZones;
    EXPECT_EQ(2, zones.At(0)->m_ocFormatSettings.GetObjectAs<ZAR9VideoRotatorSettingsDoc>()->eRotationMode);
    EXPECT_EQ(nullptr, zones.At(1)->m_ocFormatSettings.GetObject());
}

TEST(JobDocument, TheExampleInTheGuideIsWhatItClaimsToBe)
{
    const std::string guide = ReadWholeFile(Widen(ZAR9_SOURCE_DIR "/docs/jobs.md"));
    const size_t start = guide.find("<CQelvoBEJobEntry");
    // Takes the text from the first job tag up to the next code fence, so the example must be the
    // first place where the guide writes that tag. If the tag is absent, substr throws and the
    // test fails.
    const auto job = Read<CQelvoBEJobEntry>(guide.substr(start, guide.find("```", start) - start));
    ASSERT_TRUE(job && job->HoldsExpectedClasses() && job->GetVideoStream(0) && job->GetAudioStream(0));

    EXPECT_EQ(600'000'000, job->GetDuration());
    EXPECT_THAT(XmlOf(*job->GetVideoStream(0)), HasSubstr(R"(eRotationMode="2")"));
    EXPECT_THAT(XmlOf(*job->GetVideoStream(0)), HasSubstr(R"(value="2500")"));
    EXPECT_THAT(XmlOf(*job->GetAudioStream(0)), HasSubstr("LameEncoder"));
}

TEST(JobDocument, AnotherClassInAnyPlaceIsFoundOut)
{
    const std::string xml = XmlOf(FullJob());
    EXPECT_TRUE(Read<CQelvoBEJobEntry>(xml)->HoldsExpectedClasses());
    // Empty lists and containers are no mismatch, so a new job passes.
    EXPECT_TRUE(CQelvoBEJobEntry().HoldsExpectedClasses());

    // Renames the class wherever it stands within the first such element.
    const struct {
        std::string element, was, becomes;
    } cases[] = {
        {"m_FormatSettings", "CQelvoBECmFileFormatSettings", "CQelvoBECmVideoSettings"},
        {"m_FormatSettings", "CQelvoBECmVideoSettingFLV", "CQelvoBECmAudioSettingsFLAC"},
        {"m_vSegments", "CQelvoBEOneFileSource", "CQelvoBESourceSegment"},
        {"vInpSegments", "CQelvoBESourceSegment", "CQelvoBEDestStream"},
        {"m_vVideoStreams", "CQelvoBEDestStream", "CQelvoBEJobEntry"},
        {"m_vVideoStreams", "CQelvoBECmVideoSettings", "CQelvoBECmAudioSettings"},
        {"m_vVideoStreams", "CZAR9StreamProcessorFilterZone", "CQelvoBESourceSegment"},
        {"m_vVideoStreams", "CZAR9StreamProcessorFilter", "CQelvoBESourceSegment"},
        {"m_vAudioStreams", "CQelvoBECmAudioSettingsFLAC", "CQelvoBECmVideoSettingFLV"},
        {"m_vSubpictureStreams", "CQelvoBEDestStream", "CQelvoBEOneFileSource"},
        {"m_vSubpictureStreams", "AATypeName=\"\"", "AATypeName=\"CQelvoBESourceSegment\""},
        {"m_vZones", "ZAR9VideoRotatorSettingsDoc", "CQelvoBESourceSegment"},
    };
    for (const auto& [element, was, becomes] : cases) {
        std::string changed = xml;
        size_t at = changed.find("<" + element);
        // The closing tag is looked up again each time because a replacement can move it. A search
        // without a hit gives npos, the largest size_t, which ends the loop as well.
        while ((at = changed.find(was, at)) < changed.find("</" + element + ">")) {
            // Skips longer names that begin with the wanted one: CZAR9StreamProcessorFilter
            // followed by the Z of Zone is another class.
            const bool isWholeName = !std::isalpha(changed[at + was.size()]);
            if (isWholeName)
                changed.replace(at, was.size(), becomes);
            // Without this step a skipped name would be found again forever.
            ++at;
        }
        // Reading accepts the foreign class without complaint. It takes HoldsExpectedClasses to
        // notice it.
        const auto job = Read<CQelvoBEJobEntry>(changed);
        ASSERT_TRUE(job);
        EXPECT_FALSE(job->HoldsExpectedClasses()) << was << " in " << element;
    }
}

TEST(JobEntry, HasADurationOnlyWhenEverySegmentHasOne)
{
    // The duration adds up stop minus start over all segments, overlaps included: 10 + 20 + 1 =
    // 31. One segment without a valid length makes the whole job -1, as does having no segments.
    // In the last case a wrapped sum would be -2 + 5 = 3 and pass for a real duration, so overflow
    // has to be detected.
    const struct {
        std::vector<Ranges> sources;
        int64_t duration;
    } cases[] = {
        {{}, -1},
        {{Ranges{}}, -1},
        {{Ranges{{0, 0}}}, -1},
        {{Ranges{{-1, 30}}}, -1},
        {{Ranges{{10, 30}}}, 20},
        {{Ranges{{0, 10}, {5, 25}}, Ranges{{1, 2}}}, 31},
        {{Ranges{{0, 10}}, Ranges{{0, 20}, {0, -1}}}, -1},
        {{Ranges{{0, INT64_MAX}, {0, INT64_MAX}, {0, 5}}}, -1},
    };
    for (const auto& [sources, duration] : cases) {
        CQelvoBEJobEntry job;
        for (const Ranges& ranges : sources)
            job.AddSource(SourceWith(ranges));
        EXPECT_EQ(duration, job.GetDuration()) << testing::PrintToString(sources);
    }
}

TEST(JobEntry, CopiesAreWholeAndIndependent)
{
    CQelvoBEJobEntry job = FullJob();
    const std::string xml = XmlOf(job);
    const CQelvoBEJobEntry copy(job);
    // The target starts out full, so an assignment that appended to its lists instead of replacing
    // them would give a longer document.
    CQelvoBEJobEntry assigned = FullJob();
    assigned = job;

    // Clearing the original after both copies are made exposes anything they still share with it.
    job.Clear();
    EXPECT_EQ(XmlOf(CQelvoBEJobEntry()), XmlOf(job));
    EXPECT_EQ(nullptr, job.GetFileName());
    EXPECT_EQ(0u, TagCountOf(job));

    EXPECT_EQ(xml, XmlOf(copy));
    EXPECT_EQ(xml, XmlOf(assigned));
    EXPECT_EQ(1u, TagCountOf(copy));
}

TEST(JobEntry, ANullNameAlsoLosesTheOldOne)
{
    CQelvoBEJobEntry job = FullJob();
    // The call fails and still changes the job: the earlier name is gone afterwards.
    EXPECT_HR(E_POINTER, job.SetFileName(nullptr));
    EXPECT_EQ(nullptr, job.GetFileName());
}

TEST(JobEntry, SavesItsDocumentOrSaysThatItCouldNot)
{
    const TempFolder folder;
    const CQelvoBEJobEntry job = FullJob();
    // The old content is far longer than the document, so a save that did not truncate the file
    // would leave a tail of x behind.
    WriteWholeFile(folder / L"job.xml", std::string(1'000'000, 'x'));
    ASSERT_OK(job.SaveToFile((folder / L"job.xml").c_str()));
    EXPECT_TRUE(FileHolds(folder / L"job.xml", XmlOf(job)));

    EXPECT_HR(E_POINTER, job.SaveToFile(nullptr));
    EXPECT_HR(E_FAIL, job.SaveToFile((folder / L"missing/job.xml").c_str()));
    if (!kOnWindows) {
        // On Linux this device opens normally but fails on writing, so the error has to be picked
        // up from the write or the flush and not just from the open.
        EXPECT_HR(E_FAIL, job.SaveToFile(L"/dev/full"));
    }
}
