/*
 * Drives the two job objects through their COM interfaces and reads the outcome mostly from the
 * XML document they write. Each test starts with a fresh job from its fixture. The first job takes
 * destination, source and range in one call, while the second has a setter for each and also
 * accepts processor chains. Many tests set up a good state, make a call that must fail, and then
 * check that the state has not moved.
 */
#include "platform/filterbase/Unknown.h"
#include "support/Files.h"
#include "support/Server.h"

#include <gmock/gmock.h>

#include <cmath>

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

namespace {

// The name has letters outside ASCII, there is no description, and the extension is mp4; the tests
// below count on all three.
constexpr wchar_t kProfile[] = L"<CQelvoBEProfile sName='Gr\u00FC\u00DFe'><m_CmFile><sFileExt value='mp4'/></m_CmFile>"
                               L"</CQelvoBEProfile>";

// UTF-8, so expectations spell other letters as bytes: \xC3\xA4 is U+00E4.
template <class Object>
std::string Document(const Object& object)
{
    return Narrow(XmlOf(object));
}

struct FirstJob : testing::Test {
    ComPtr<IZAR9MediaConverterJob> job = CreateServerObject<IZAR9MediaConverterJob>(CLSID_ZAR9MediaConverterJob);
};

// Members are initialised in the order they stand, so info must follow job, from which it is
// queried.
struct SecondJob : testing::Test {
    ComPtr<IZAR9MediaConverterJob2> job = CreateServerObject<IZAR9MediaConverterJob2>(CLSID_ZAR9MediaConverterJob2);
    ComPtr<IZAR9MediaConverterJobInfo> info = job.TryAs<IZAR9MediaConverterJobInfo>();
    ComPtr<IZAR9MediaConverterProcessorManager> manager =
        CreateServerObject<IZAR9MediaConverterProcessorManager>(CLSID_ZAR9MediaConverterProcessorManager);

    std::wstring Destination()
    {
        Bstr path;
        EXPECT_OK(job->GetDestinationFile(path.Put()));
        return std::wstring(path.View());
    }
};

// Passes for a video filter, so a video chain takes it, but refuses to give its info or zones.
// That makes a failure surface only when the chain is copied.
struct BrokenFilter : Implements<CUnknown, IZAR9MediaConverterFilter> {
    STDMETHODIMP GetInfo(BSTR*, BSTR*, LONG*) override { return E_UNEXPECTED; }
    STDMETHODIMP GetZones(IZAR9MediaConverterFiltersSettingsZones**) override { return E_UNEXPECTED; }
    STDMETHODIMP SetZones(IZAR9MediaConverterFiltersSettingsZones*) override { return E_UNEXPECTED; }
    STDMETHODIMP GetProcessorType(LONG* type) override
    {
        *type = ZAR9_PROCESSOR_VIDEO;
        return S_OK;
    }
};

} // namespace

TEST_F(FirstJob, NeedsAProfileAndKeepsItThroughAFailedLoad)
{
    // Files and video streams need a profile first; the subpicture call succeeds without one.
    EXPECT_HR(E_ACCESSDENIED, job->SetFiles(In(L"out"), In(L"in"), 0, 0));
    EXPECT_HR(E_ACCESSDENIED, job->AddVideoStream(0, FALSE));
    EXPECT_OK(job->AddSubpictureStream(32, 0));

    ASSERT_OK(job->SetProfile(In(kProfile)));
    // Neither a document of another class nor a missing file displaces the profile, as the
    // accepted SetFiles shows.
    EXPECT_HR(E_FAIL, job->SetProfile(In(L"<CQelvoBEThreeProfilesSet />")));
    EXPECT_HR(E_FAIL, job->SetProfile(In(L"no such file.xml")));
    EXPECT_OK(job->SetFiles(In(L"out"), In(L"in"), 0, 0));
    // The subpicture call succeeded above, yet no stream has reached the document.
    EXPECT_THAT(Document(job), Not(HasSubstr("CQelvoBEDestStream")));

    EXPECT_OK(job->Reset());
    EXPECT_HR(E_ACCESSDENIED, job->SetFiles(In(L"out"), In(L"in"), 0, 0));
}

TEST_F(FirstJob, WritesSourcesAndRangesIntoItsDocument)
{
    ASSERT_OK(job->SetProfile(In(kProfile)));
    // Times are given in seconds and stored in units of 100 ns, so 5 becomes 50000000.
    ASSERT_OK(job->SetFiles(In(L"\u00E4.x"), In(L"in"), 5, 6));
    EXPECT_THAT(Document(job), AllOf(HasSubstr("<CQelvoBEJobEntry m_sFileName=\"\xC3\xA4.x\">"),
                                     HasSubstr(R"(rtStart="50000000" rtStop="60000000")")));

    // The 3 arrives as lTitle. The 10 does not become rtStart, which stays 0, and rtStop is minus
    // one second: -1 * 10000000.
    ASSERT_OK(job->SetFilesDVD(In(L"out"), In(L"in"), 3, 10, -1));
    EXPECT_THAT(Document(job), AllOf(HasSubstr(R"({BD40C5F0-DD12-49E6-93B4-553F025E4AE1}" lChapter="-1" lTitle="3")"),
                                     HasSubstr(R"(rtStart="0" rtStop="-10000000")")));

    // For a CD the track number goes into lChapter, and lTitle is 0.
    ASSERT_OK(job->SetFilesAudioCD(In(L"out"), In(L"in"), 5, 0, 0));
    EXPECT_THAT(Document(job), HasSubstr(R"({754DBBCE-B312-4E0D-9A78-372C9F6736A6}" lChapter="5" lTitle="0")"));
}

TEST_F(SecondJob, BothJobsRefuseImpossibleRangesAndChangeNothing)
{
    const auto first = CreateServerObject<IZAR9MediaConverterJob>(CLSID_ZAR9MediaConverterJob);
    ASSERT_OK(first->SetProfile(In(kProfile)));
    ASSERT_OK(first->SetFiles(In(L"out"), In(L"in"), 1, 2));
    // The second job takes a range only once it has a source.
    EXPECT_HR(E_ACCESSDENIED, job->SetTimeRange(1, 2));
    ASSERT_OK(job->SetSourceFile(In(L"in")));
    ASSERT_OK(job->SetTimeRange(12.5, 0));
    const std::string before = Document(first);

    // The first range is in order but lasts half a second, where the full second from 1 to 2 was
    // accepted. The last would be 1e19 units, more than a 64-bit integer holds.
    const std::pair<double, double> ranges[] = {{3, 3.5}, {NAN, 5}, {0, INFINITY}, {-INFINITY, 5}, {0, 1e12}};
    for (const auto& [start, stop] : ranges) {
        EXPECT_HR(E_INVALIDARG, first->SetFiles(In(L"other"), In(L"in"), start, stop)) << start << " " << stop;
        EXPECT_HR(E_INVALIDARG, job->SetTimeRange(start, stop)) << start << " " << stop;
    }

    double start = 0, stop = 0;
    EXPECT_OK(job->GetTimeRange(&start, &stop));
    // A stop of 0 was accepted above and reads back as -0.0000001, one unit of 100 ns below zero.
    // The start of 12.5 has survived all the refused ranges.
    EXPECT_EQ(std::pair(12.5, -0.0000001), std::pair(start, stop));
    EXPECT_EQ(before, Document(first));
}

TEST_F(SecondJob, DestinationFollowsTheProfilesExtension)
{
    Bstr name, description;
    EXPECT_HR(E_INVALIDARG, job->GetDestinationFile(name.Put()));
    // The path is set before there is a profile, so its extension has to be replaced later. The
    // dot in the folder's name must not be taken for the start of an extension: "my.dir/other"
    // becomes "my.dir/other.mp4".
    ASSERT_OK(job->SetDestinationFile(In(L"my.dir/clip.avi")));
    ASSERT_OK(job->SetProfile(In(kProfile)));
    EXPECT_EQ(L"my.dir/clip.mp4", Destination());
    ASSERT_OK(job->SetDestinationFile(In(L"my.dir/other")));
    EXPECT_EQ(L"my.dir/other.mp4", Destination());

    EXPECT_OK(job->GetProfileInfo(name.Put(), description.Put()));
    EXPECT_EQ(L"Gr\u00FC\u00DFe", name.View());
    EXPECT_FALSE(description);
    // Leaving out one of the two results is allowed but marked with S_FALSE.
    EXPECT_HR(S_FALSE, job->GetProfileInfo(name.Put(), nullptr));

    // An extension with separators in it would lead the destination out of its folder, so the
    // profile is refused and the path stays as it was.
    EXPECT_HR(E_INVALIDARG, job->SetProfile(In(L"<CQelvoBEProfile><m_CmFile><sFileExt value='x/../../elsewhere'/>"
                                               L"</m_CmFile></CQelvoBEProfile>")));
    EXPECT_EQ(L"my.dir/other.mp4", Destination());
    // After the null there is no profile left to describe.
    EXPECT_HR(E_POINTER, job->SetProfile(nullptr));
    EXPECT_HR(E_ACCESSDENIED, job->GetProfileInfo(name.Put(), nullptr));
}

TEST_F(SecondJob, ReportsAndSavesWhatWasSet)
{
    ASSERT_OK(job->SetSourceDVD(In(L"disc \u00E9"), 2));
    ASSERT_OK(job->SetProfile(In(kProfile)));
    EXPECT_OK(job->AddAudioStream(1, FALSE, ZAR9_STREAM_ENCODE, nullptr));
    EXPECT_OK(job->AddAudioStream(129, TRUE, ZAR9_STREAM_DIRECT, nullptr));
    EXPECT_HR(E_INVALIDARG, job->AddSubpictureStream(0, FALSE, ZAR9_STREAM_UNSUPPORTED, nullptr));

    Bstr path;
    LONG kind = 0, title = 0, count = 0, ids[2] = {};
    EXPECT_OK(job->GetSource(path.Put(), &kind, &title));
    EXPECT_EQ(std::tuple(L"disc \u00E9", ZAR9_SOURCE_DVD, 2), std::tuple(path.View(), kind, title));
    EXPECT_OK(info->GetAudioStreamCount(&count));
    EXPECT_OK(info->GetAudioStreamID(0, &ids[0], 0));
    EXPECT_OK(info->GetAudioStreamID(1, &ids[1], 0));
    // Stream 1 is reported as 1001, while 129 comes back unchanged.
    EXPECT_EQ(std::tuple(2, 1001, 129), std::tuple(count, ids[0], ids[1]));
    // An index below zero is refused, and so is 0 for video, as no video stream was added.
    EXPECT_HR(E_INVALIDARG, info->GetAudioStreamID(-1, &count, 0));
    EXPECT_HR(E_INVALIDARG, info->GetVideoStreamID(0, &count, 0));

    const TempFolder folder;
    EXPECT_OK(job->SaveXML(In(folder / L"job.xml")));
    EXPECT_TRUE(FileHolds(folder / L"job.xml", Document(job)));
    // The second job does not offer the first job's interface.
    EXPECT_FALSE(job.TryAs<IZAR9MediaConverterJob>());
}

TEST_F(SecondJob, CopiesAProcessorsChainWholeOrNotAtAll)
{
    ComPtr<IZAR9MediaConverterProcessorJob> chain;
    ComPtr<IZAR9MediaConverterFilter> rotator;
    ComPtr<IZAR9MediaConverterFiltersSettingsZones> zones;
    ComPtr<IZAR9MediaConverterFiltersSettings> settings;
    ASSERT_OK(manager->CreateProcessor(ZAR9_PROCESSOR_VIDEO, chain.Put()));
    ASSERT_OK(manager->CreateFilter(ZAR9_FILTER_ROTATOR, rotator.Put()));
    ASSERT_OK(rotator->GetZones(zones.Put()));
    // Zone times are written as they are given, 7 and -8, with no conversion from seconds.
    ASSERT_OK(zones->AddZone(7, -8, settings.Put()));
    ASSERT_OK(settings.TryAs<IZAR9MCFVideoRotarorSettings>()->SetRotation(2, 1));
    ASSERT_OK(chain->AddFilter(rotator.Get()));

    ASSERT_OK(job->SetProfile(In(kProfile)));
    // The chain is copied into the job by this call, so all its filters and settings must be in
    // place before it.
    ASSERT_OK(job->AddVideoStream(0, FALSE, ZAR9_STREAM_ENCODE, chain.Get()));
    const std::string document = Document(job);
    EXPECT_THAT(document, AllOf(HasSubstr(R"(m_eFilterType="1003" m_eProcessingType="1")"),
                                HasSubstr(R"(m_wsName="ZAR9 Rotate")"), HasSubstr(R"(m_rtStart="7" m_rtStop="-8")"),
                                HasSubstr(R"(<ZAR9VideoRotatorSettingsDoc eFillMode="1" eRotationMode="2" />)")));

    // The rotator comes first in the chain and can be copied; the failure comes from the second
    // filter. The whole stream must then be dropped, or the document would differ from the one
    // kept above.
    ASSERT_OK(chain->AddFilter(Make<BrokenFilter>().Get()));
    EXPECT_HR(E_UNEXPECTED, job->AddVideoStream(0, FALSE, ZAR9_STREAM_ENCODE, chain.Get()));
    EXPECT_EQ(document, Document(job));
}
