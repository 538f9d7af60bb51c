/*
 * Turns a JobPlan into a job document, runs it in the fixture's host and measures the resulting
 * file with ffmpeg. Describe fills a job object of the server and takes its XML, Queue hands that
 * to the host's converter, and Finish runs the queue and checks one output; Convert is the last
 * two in a row. A Profile holds settings in memory, and its edits reach the job when Describe
 * calls Xml.
 */
#include "support/conversion/Conversion.h"

#include "Qelvo2/propsys/Xml.h"
#include "Qelvo2/settings/Registration.h"
#include "platform/filterbase/Topology.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

std::shared_ptr<CQelvoBEProfile> ReadProfile(const std::string& xml)
{
    RegisterSettingsClasses();
    std::unique_ptr<CQelvoBEProfile> profile;
    EXPECT_OK(ObjectFromXMLText(profile, xml));
    // The pointer becomes a shared one, so copies of a Profile, also those inside copied JobPlans,
    // edit the same settings object.
    return profile;
}

HRESULT SetSource(IZAR9MediaConverterJob2& job, const JobPlan& plan)
{
    // Each kind without a case of its own is taken as a file, for which titleOrTrack is ignored.
    switch (plan.kind) {
    case ZAR9_SOURCE_DVD: return job.SetSourceDVD(In(plan.source), plan.titleOrTrack);
    case ZAR9_SOURCE_AUDIO_CD: return job.SetSourceAudioCD(In(plan.source), plan.titleOrTrack);
    default: return job.SetSourceFile(In(plan.source));
    }
}

} // namespace

SystemSplitters SystemSplittersOfThisRun()
{
    if (!kOnWindows)
        return SystemSplitters::Ours;
    const char* configuration = std::getenv("ZAR9_SPLITTERS");
    const std::string_view name = configuration ? configuration : "";
    if (name == "nosplitters")
        return SystemSplitters::Failing;
    // An unset or misspelt variable fails the test here but does not end it: the caller still gets
    // Working.
    EXPECT_EQ("splitters", name) << "ZAR9_SPLITTERS names no configuration of Wine's splitters";
    return SystemSplitters::Working;
}

bool SystemSplitterReads(const std::wstring& path, REFCLSID splitterClsid)
{
    ComPtr<IGraphBuilder> graph;
    ComPtr<IBaseFilter> reader;
    ComPtr<IBaseFilter> splitter;
    EXPECT_OK(CreateComInstance(CLSID_FilterGraph, graph));
    EXPECT_OK(CreateComInstance(CLSID_AsyncReader, reader));
    EXPECT_OK(reader.TryAs<IFileSourceFilter>()->Load(path.c_str(), nullptr));
    // A class that cannot be created counts as a splitter that does not read the file, not as a
    // failed expectation.
    if (FAILED(CreateComInstance(splitterClsid, splitter)))
        return false;
    EXPECT_OK(graph->AddFilter(reader.Get(), L"Reader"));
    EXPECT_OK(graph->AddFilter(splitter.Get(), L"Splitter"));

    const ComPtr<IPin> input = PinsOf(*splitter, PINDIR_INPUT).at(0);
    // DirectShow splitters commonly make their output pins only once their input is connected and
    // they have seen the file's format, so the outputs are listed after this call.
    if (FAILED(graph->ConnectDirect(PinsOf(*reader, PINDIR_OUTPUT).at(0).Get(), input.Get(), nullptr)))
        return false;
    const PinList outputs = PinsOf(*splitter, PINDIR_OUTPUT);
    // none_of is true of an empty list, so a splitter without outputs has to be ruled out
    // separately.
    return !outputs.empty() &&
           std::ranges::none_of(outputs, [](const ComPtr<IPin>& pin) { return TypesOf(*pin).empty(); });
}

Profile::Profile(const char* example) : m_profile(ReadProfile(ReadWholeFile(ExampleProfile(example)))) {}

Profile Profile::OfDevice(LONG device)
{
    const auto presets = CreateServerObject<IZAR9MediaConverterSampleProfile>(CLSID_ZAR9MediaConverterSampleProfile);
    EXPECT_OK(presets->CreateDeviceProfile(device));
    Profile profile;
    // The server's preset arrives as XML and is parsed into a settings object that the test can
    // edit.
    profile.m_profile = ReadProfile(Narrow(XmlOf(presets)));
    return profile;
}

Profile& Profile::Resize(ResizeMode mode, int width, int height)
{
    EXPECT_OK(Format().eResizeMode.Choose(mode));
    Video().iResize_width.value = width;
    Video().iResize_height.value = height;
    return *this;
}

Profile& Profile::FrameRate(double framesPerSecond)
{
    Format().bChangeFrameRate.value = true;
    Format().dFrameRate.value = framesPerSecond;
    return *this;
}

Profile& Profile::VideoBitrate(int kilobits)
{
    Video().iBitrate.value = kilobits;
    return *this;
}

Profile& Profile::TwoPasses()
{
    Format().bTwoPassEncoding.value = true;
    return *this;
}

std::wstring Profile::Xml() const
{
    std::string xml;
    EXPECT_OK(ObjectToXMLText(xml, m_profile.get()));
    return Widen(xml);
}

ComPtr<IZAR9MediaConverterProcessorJob> ProcessorOf(ZAR9FilterType type, const std::wstring& settings)
{
    const auto manager =
        CreateServerObject<IZAR9MediaConverterProcessorManager>(CLSID_ZAR9MediaConverterProcessorManager);
    ComPtr<IZAR9MediaConverterProcessorJob> processor;
    ComPtr<IZAR9MediaConverterFilter> filter;
    ComPtr<IZAR9MediaConverterFiltersSettingsZones> zones;
    ComPtr<IZAR9MediaConverterFiltersSettings> zone;
    EXPECT_OK(manager->CreateProcessor(ZAR9_PROCESSOR_VIDEO, processor.Put()));
    EXPECT_OK(manager->CreateFilter(type, filter.Put()));
    EXPECT_OK(filter->GetZones(zones.Put()));
    EXPECT_OK(zones->AddZone(0, 0, zone.Put()));
    // Without settings the zone stays as AddZone made it.
    EXPECT_OK(settings.empty() ? S_OK : zone->SetXML(In(settings)));
    EXPECT_OK(processor->AddFilter(filter.Get()));
    return processor;
}

std::wstring Conversion::Clip(const std::wstring& name, const std::string& encoding, const ClipSource& source)
{
    return MakeClip(inputs / name, encoding, source);
}

std::wstring Conversion::CommonClip(const ClipSource& source)
{
    // -g 25 without scene cut detection puts a key frame at every 25th frame, thus one a second at
    // 25 frames a second. The file name is fixed, so a second call in the same test overwrites the
    // first clip.
    return Clip(L"common.mp4", "-c:v libx264 -preset superfast -crf 14 -bf 2 -g 25 -sc_threshold 0 -c:a aac", source);
}

std::wstring Conversion::NoisyClip(double seconds, const std::string& size)
{
    // The picture's noise changes from frame to frame, so an encoder gains little by predicting
    // one frame from another. The fixed seed gives the same sound in each run.
    const std::wstring path = inputs / L"noisy.mkv";
    Ffmpeg(FormatText("-f lavfi -i testsrc2=s=%s,noise=alls=20:allf=t -f lavfi -i anoisesrc=c=pink:r=44100:seed=1 "
                      "-t %g -c:v mpeg4 -q:v 2 -ac 2 -c:a flac ",
                      size.c_str(), seconds) +
           Quoted(path));
    return path;
}

std::wstring Conversion::Describe(const JobPlan& plan, std::wstring* output)
{
    const auto job = CreateServerObject<IZAR9MediaConverterJob2>(CLSID_ZAR9MediaConverterJob2);
    EXPECT_OK(SetSource(*job, plan));
    EXPECT_OK(job->SetTimeRange(plan.from, plan.to));
    EXPECT_OK(job->SetProfile(In(plan.profile.Xml())));
    // Plans without an output get the names 1, 2 and so on in the output folder. The counter does
    // not move for a plan that names its own.
    EXPECT_OK(job->SetDestinationFile(In(plan.output.empty() ? outputs / std::to_wstring(++m_jobs) : plan.output)));
    for (const auto& [number, byId, mode] : plan.video)
        EXPECT_OK(job->AddVideoStream(number, byId, mode, plan.processor.Get()));
    for (const auto& [number, byId, mode] : plan.audio)
        EXPECT_OK(job->AddAudioStream(number, byId, mode, nullptr));
    for (const auto& [number, byId, mode] : plan.subpictures)
        EXPECT_OK(job->AddSubpictureStream(number, byId, mode, nullptr));

    // The path is asked back from the job, so the caller looks for the name that the job reports.
    // This comes before the edits, so an edit of the destination does not show in `output`.
    Bstr destination;
    EXPECT_OK(job->GetDestinationFile(destination.Put()));
    if (output)
        *output = destination.View();

    // Edits apply in order, each to the first match only, and a later one sees what earlier ones
    // wrote. A text that is not found makes replace throw std::out_of_range, so an edit cannot
    // silently miss.
    std::wstring xml = XmlOf(job);
    for (const auto& [from, to] : plan.edits)
        xml.replace(xml.find(from), from.size(), to);
    return xml;
}

std::wstring Conversion::Queue(const JobPlan& plan)
{
    std::wstring output;
    const Watchdog watchdog("Adding the job");
    EXPECT_OK(host.converter->AddJobXML(In(Describe(plan, &output))));
    return output;
}

std::wstring Conversion::Convert(const JobPlan& plan)
{
    return Finish(Queue(plan));
}

// Runs everything that is queued but checks only the given output, so further queued jobs need
// checks of their own.
std::wstring Conversion::Finish(const std::wstring& output)
{
    EXPECT_TRUE(host.Run().Succeeded());
    // A failed expectation lets the test go on, but measuring a file that does not exist makes no
    // sense, so this ends the test with an exception.
    if (!FileExists(output))
        throw std::runtime_error("There is no " + Narrow(output));
    EXPECT_EQ("", DecodeErrors(output));
    return output;
}

HRESULT Conversion::ExpectReportedFailure(const JobPlan& plan)
{
    // The list is taken before queueing, so that a file left behind by adding the job is noticed
    // as well as one left by the run.
    const std::vector<std::wstring> before = outputs.List();
    Queue(plan);
    const RunLog run = host.Run();
    EXPECT_OK(run.Result());
    EXPECT_EQ(before, outputs.List());

    const std::vector<Event> errors = run.Named(L"OnError");
    EXPECT_EQ(1u, errors.size());
    // Without an event there is no code to read. S_OK then differs from whatever failure the
    // caller expects.
    return errors.empty() ? S_OK : run.Errors()[0];
}

void ExpectMarkerAt(double seconds, const std::wstring& path)
{
    constexpr double kTolerance = 0.05;
    const ProbeReport report = Probe(path);
    // A missing stream borrows the other value, which makes its comparison trivial: with sound
    // only, flash is `seconds` and the beep must lie within 0.05 of it. A marker that is not found
    // is NaN, which EXPECT_NEAR rejects.
    const double flash = report.video.empty() ? seconds : FlashTime(path);
    const double beep = report.audio.empty() ? flash : BeepTime(path);
    EXPECT_NEAR(flash, beep, kTolerance);
    // The file may begin with an encoder's delay, which shifts both.
    EXPECT_NEAR(seconds, flash, 2 * kTolerance);
}

double VideoSeconds(const std::wstring& path)
{
    constexpr double kSamplingRate = 100;
    // Each frame becomes 2x2 grey pixels, or 4 bytes, at 100 frames a second, so 1200 bytes mean 3
    // seconds. The timestamps are shifted to begin at zero, so a late start does not count as
    // length.
    return Ffmpeg("-i " + Quoted(path) + " -an -vf setpts=PTS-STARTPTS,scale=2:2,fps=100 -pix_fmt gray -f rawvideo -")
               .size() /
           (2 * 2 * kSamplingRate);
}

double AudioSeconds(const std::wstring& path)
{
    // One channel of 8-bit samples at 8000 a second: 24,000 bytes mean 3 seconds.
    return Ffmpeg("-i " + Quoted(path) + " -vn -ac 1 -ar 8000 -f u8 -").size() / 8000.0;
}

double Bitrate(const std::wstring& path, char kind, double seconds)
{
    // The data muxer writes bare packets, so the container's overhead is left out. 250,000 bytes
    // over 2 seconds give 1000 kilobits per second.
    const std::string bytes = Ffmpeg("-i " + Quoted(path) + FormatText(" -map 0:%c:0 -c copy -f data -", kind));
    return bytes.size() * 8 / seconds / 1000;
}

std::string Samples(const std::wstring& path)
{
    return Ffmpeg("-i " + Quoted(path) + " -map 0:a:0 -f s16le -");
}
