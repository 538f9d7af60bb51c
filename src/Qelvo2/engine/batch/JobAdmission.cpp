/*
 * Decides whether a job can be queued and completes it with what the analysis of its source finds.
 * AdmitJob first checks the job's shape, which lets the later steps use source 0 and segment 0
 * without further tests. A detector then supplies the source's kind and filters, and after that
 * its length. The segment's limits are fitted to that length before the job's duration is checked.
 * A job that is refused late may already have been changed.
 */
#include "Qelvo2/engine/batch/JobAdmission.h"

#include "Qelvo2/engine/detection/MediaDetector.h"
#include "Qelvo2/engine/job/JobEntry.h"

namespace {

constexpr int64_t kShortestLength = kUnitsPerSecond;

// The conversion comes before the division, so fractions survive: 5,000,000 units of 100 ns give
// 0.5.
double SecondsOf(int64_t units)
{
    return double(units) / kUnitsPerSecond;
}

/// 0 for what is no duration.
int64_t UnitsOf(double seconds)
{
    // NaN fails both comparisons and gives 0. The upper bound is strict because INT64_MAX rounds
    // up to 2^63 as a double, which no int64_t can hold.
    const double units = seconds * kUnitsPerSecond;
    return units > 0 && units < double(INT64_MAX) ? int64_t(units) : 0;
}

bool HasSupportedShape(const CQelvoBEJobEntry& job)
{
    // The order matters: the counts are tested before GetSource(0) is used.
    return job.HoldsExpectedClasses() && job.GetFileName() && job.GetSourceCount() == 1 &&
           job.GetSource(0)->GetSegmentCount() == 1;
}

// Analyze must come first, as the other calls ask for its findings. The three filters are entered
// only when all of them could be read, but the file type is set before that and stays even if a
// later call fails.
HRESULT Analyse(IPlayerMediaAnalyzer& detector, CQelvoBEOneFileSource& source)
{
    GUID kind{};
    RETURN_IF_FAILED(detector.Analyze(source.GetFileName(), 0));
    RETURN_IF_FAILED(detector.GetSourceType(&kind));
    source.SetFileType(kind);

    CLSID fileSource{};
    CLSID splitter{};
    CLSID extraSplitter{};
    RETURN_IF_FAILED(detector.GetSourceFilterClsid(&fileSource));
    RETURN_IF_FAILED(detector.GetSplitterClsid(&splitter));
    RETURN_IF_FAILED(detector.GetAuxSplitterClsid(&extraSplitter));
    source.SetFileSourceClsid(fileSource);
    source.SetSourceSplitterClsid(splitter);
    source.SetSourceSplitter2Clsid(extraSplitter);
    return S_OK;
}

/// That of the first video stream, else of the first audio stream.
HRESULT GetFileLength(IPlayerMediaAnalyzer& detector, int64_t& length)
{
    ComPtr<IQelvoSourceMediaInfo> streams;
    RETURN_IF_FAILED(Query(&detector, streams));

    // The first stream that answers decides. A video stream with no usable duration gives 0
    // without a look at the audio, and AdmitJob then refuses the job as too short.
    if (SourceVideoStreamInfo video{}; SUCCEEDED(streams->GetVideoStreamInfoEx(0, &video)))
        length = UnitsOf(video.duration);
    else if (SourceAudioStreamInfo audio{}; SUCCEEDED(streams->GetAudioStreamInfoEx(0, &audio)))
        length = UnitsOf(audio.duration);
    else
        return E_INVALIDARG;
    return S_OK;
}

/// A title or chapter that the disc lacks has no length.
HRESULT GetDiscLength(IPlayerMediaAnalyzer& detector, const CQelvoBEOneFileSource& source, int64_t& length)
{
    ComPtr<IPlayerDVDInfo> disc;
    RETURN_IF_FAILED(Query(&detector, disc));
    RETURN_HR_IF(E_INVALIDARG, source.GetTitle() < 0);

    // The results of the calls below are ignored. A call that writes nothing leaves 0, which
    // AdmitJob refuses as too short. A negative chapter stands for the whole title.
    length = 0;
    if (source.GetChapter() >= 0)
        disc->GetChapterDuration(source.GetTitle(), source.GetChapter(), 0, &length);
    else
        disc->GetTitleDuration(source.GetTitle(), 0, &length, 0);
    return S_OK;
}

HRESULT GetLength(IPlayerMediaAnalyzer& detector, const CQelvoBEOneFileSource& source, int64_t& length)
{
    // Compared with S_OK because S_FALSE, too, would count as success.
    if (detector.IsMediaFile() == S_OK)
        return GetFileLength(detector, length);
    if (detector.IsDVD() == S_OK || detector.IsAudioCD() == S_OK)
        return GetDiscLength(detector, source, length);
    return E_INVALIDARG; // DVD-VR discs are not converted.
}

/// A stop within the first second means the end of the source.
void Clamp(CQelvoBESourceSegment& segment, int64_t length)
{
    // Held over both changes, so that others who take the lock never see a new start with an old
    // stop.
    const auto lock = segment.Lock();
    segment.rtStart = std::max<int64_t>(segment.rtStart, 0);
    // In a source of 60 s, a stop of 0 or 0.5 s becomes 60 s, one of 90 s becomes 60 s, and one of
    // 30 s stays.
    segment.rtStop = segment.rtStop < kShortestLength ? length : std::min(segment.rtStop, length);
}

} // namespace

HRESULT AdmitJob(CQelvoBEJobEntry& job, const CZAR9DSBaseObject& engine)
{
    if (!HasSupportedShape(job))
        return engine.TraceFailure(E_INVALIDARG);

    CQelvoBEOneFileSource& source = *job.GetSource(0);
    ComPtr<IPlayerMediaAnalyzer> detector;
    // The detector is dereferenced only if its creation succeeded, as || stops at the first
    // failure.
    if (HRESULT result; FAILED(result = CreateMediaDetector(detector)) || FAILED(result = Analyse(*detector, source)))
        return engine.TraceFailure(result);

    int64_t length = 0;
    RETURN_IF_FAILED(GetLength(*detector, source, length));
    if (length < kShortestLength)
        return engine.TraceFailure(E_INVALIDARG, "Unsupported file length [%8.5f] sec.", SecondsOf(length));

    Clamp(*source.GetSegment(0), length);
    // Must follow Clamp, since a stop of 0 has no real value before it. A start at 59.5 s in a
    // source of 60 s leaves 0.5 s and is refused here.
    if (job.GetDuration() < kShortestLength)
        return engine.TraceFailure(E_INVALIDARG, "Too short job duration [%8.5f] sec.", SecondsOf(job.GetDuration()));
    return S_OK;
}
