// Conversions through the public interfaces with the real filters.
#pragma once

#include "Qelvo2/settings/AudioEncoders.h"
#include "Qelvo2/settings/Profile.h"
#include "Qelvo2/settings/VideoEncoderSettings.h"
#include "platform/DirectShow.h"
#include "support/Files.h"
#include "support/Host.h"
#include "support/media/Tools.h"

/// An example profile to be edited.
class Profile {
public:
    Profile(const char* example);
    static Profile OfDevice(LONG device);

    CQelvoBECmFileFormatSettings& Format() const { return m_profile->m_CmFile; }
    CVideoEncoderSettings& Video() const { return *Format().m_CmVideo.GetChosen<CVideoEncoderSettings>(); }
    CAudioEncoderSettings& Audio() const { return *Format().m_CmAudio.GetChosen<CAudioEncoderSettings>(); }

    Profile& Resize(ResizeMode mode, int width, int height);
    Profile& FrameRate(double framesPerSecond);
    Profile& VideoBitrate(int kilobits);
    Profile& TwoPasses();

    std::wstring Xml() const;

private:
    Profile() = default;

    std::shared_ptr<CQelvoBEProfile> m_profile;
};

struct StreamChoice {
    LONG number = 0;
    bool byId = false;
    ZAR9StreamMode mode = ZAR9_STREAM_ENCODE;
};

inline constexpr StreamChoice kDirect = {.mode = ZAR9_STREAM_DIRECT};

struct JobPlan {
    std::wstring source;
    Profile profile = "avi";
    double from = 0;
    double to = 0;
    std::vector<StreamChoice> video = {{}};
    std::vector<StreamChoice> audio = {{}};
    std::vector<StreamChoice> subpictures;
    ComPtr<IZAR9MediaConverterProcessorJob> processor;
    ZAR9SourceKind kind = ZAR9_SOURCE_FILE;
    LONG titleOrTrack = 0;
    std::wstring output; ///< By default a new name in the fixture's output folder.
    /// Changes to the job document, for what no method sets: each first text is replaced by the second.
    std::vector<std::pair<std::wstring, std::wstring>> edits;
};

/// A chain of one filter with one zone, whose settings document is given.
ComPtr<IZAR9MediaConverterProcessorJob> ProcessorOf(ZAR9FilterType type, const std::wstring& settings = L"");

class Conversion : public testing::Test {
protected:
    /// A clip with the marker in the input folder.
    std::wstring Clip(const std::wstring& name, const std::string& encoding, const ClipSource& source = {});
    /// A clip as cameras and the web make them, with B-frames and a key frame a second.
    std::wstring CommonClip(const ClipSource& source = {});
    /// Moving picture and sound with noise, which needs every bit that it gets.
    std::wstring NoisyClip(double seconds, const std::string& size = "320x240");

    /// The job document; `output` receives the destination.
    std::wstring Describe(const JobPlan& plan, std::wstring* output = nullptr);
    /// Returns the destination.
    std::wstring Queue(const JobPlan& plan);
    /// Expects the job to succeed and its output to decode without a complaint. Returns the output.
    std::wstring Convert(const JobPlan& plan);
    /// Runs what is queued, as Convert does, and returns the output.
    std::wstring Finish(const std::wstring& output);
    /// Expects one "OnError" and no new file. Returns its code.
    HRESULT ExpectReportedFailure(const JobPlan& plan);

    TempFolder inputs;
    TempFolder outputs;
    Host host;

private:
    int m_jobs = 0;
};

/// Who answers to the class IDs of the system's AVI Splitter, MPEG-1 Stream Splitter and WAVE Parser in this run.
enum class SystemSplitters {
    Ours,    ///< On Linux, where the filter module stands in for them.
    Working, ///< Wine's own, on the GStreamer plugins that they are made of: ZAR9_SPLITTERS=splitters.
    Failing, ///< Wine's own, shown no GStreamer plugin, so that they read nothing: ZAR9_SPLITTERS=nosplitters.
};
/// Under Wine the tests' runner names the configuration in ZAR9_SPLITTERS; a run that names none fails.
SystemSplitters SystemSplittersOfThisRun();
/// Why a test of what only the system's splitters read is left out where they fail.
inline constexpr const char* kSplittersFail = "in this configuration Wine's splitters are shown no GStreamer plugin "
                                              "(ZAR9_SPLITTERS=nosplitters), so that they read nothing";

/// Whether the system's splitter of a class reads the file and describes each of its streams. Wine builds its
/// splitters on GStreamer plugins, which may be missing, and its AVI Splitter has no media type for some codecs.
bool SystemSplitterReads(const std::wstring& path, REFCLSID splitter);
/// Wine's splitter that reads what GStreamer's plugins read and delivers it decoded.
inline constexpr CLSID CLSID_WineDecodingSplitter = "{F9D8D64E-A144-47DC-8EE0-F53498372C29}"_guid;

/// Expects the flash and the beep within 50 ms of each other, and about this time.
void ExpectMarkerAt(double seconds, const std::wstring& path);

/// The lengths of what a full decode gives, whatever the headers claim.
double VideoSeconds(const std::wstring& path);
double AudioSeconds(const std::wstring& path);

/// Kilobits per second in the packets of the first stream of a kind, 'v' or 'a'.
double Bitrate(const std::wstring& path, char kind, double seconds);

/// The samples of the first audio stream as 16-bit values.
std::string Samples(const std::wstring& path);

/// Names the cases of a parameterised test by their `name`.
inline constexpr auto kByName = [](const auto& info) { return std::string(info.param.name); };
