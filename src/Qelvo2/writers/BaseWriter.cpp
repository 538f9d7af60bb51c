// The writer's settings, streams, file and positions. BaseWriterConnect.cpp builds its part of the graph.
#include "Qelvo2/writers/BaseWriter.h"

#include "Qelvo2/engine/graph/StreamInfo.h"
#include "Qelvo2/engine/job/DestStream.h"
#include "Qelvo2/propsys/PathUtilities.h"
#include "Qelvo2/propsys/Xml.h"
#include "Qelvo2/settings/FileFormatSettings.h"
#include "Qelvo2/writers/AudioStream.h"
#include "Qelvo2/writers/VideoStream.h"
#include "platform/support/Owned.h"
#include "platform/support/Path.h"

#include <zar9/filters/Muxers.h>

namespace {

// Stands for having no settings. Create also refuses settings that carry this value.
constexpr auto kUndefinedContainer = static_cast<Container>(255);
constexpr int32_t kFrameAlignment = 4;

/// Whether folder, name and extension each fit what the system allows for one piece of a path.
bool HasPiecesThatFit(std::wstring_view path)
{
    constexpr size_t kLongestPiece = 255;
    // The drive letter and its colon do not count towards the folder's length.
    if (path.size() >= 2 && path[1] == L':')
        path.remove_prefix(2);
    const std::wstring_view name = FileNameOf(path);
    // Without a dot, rfind gives npos and min turns that into the full length, so the extension
    // counts as 0. For "clip.mpeg" the stem is 4 and the extension, with its dot, 5.
    const size_t stem = std::min(name.rfind(L'.'), name.size());
    return std::max({FolderOf(path).size(), stem, name.size() - stem}) <= kLongestPiece;
}

/// To the nearest multiple, and down from halfway.
int32_t AlignFrameSide(int64_t side)
{
    // The cap leaves room for rounding up: the largest side, 2147483643, becomes 2147483644 and
    // still fits.
    side = std::min<int64_t>(side, INT32_MAX - kFrameAlignment);
    const int64_t rest = side % kFrameAlignment;
    // 1081 and 1082 become 1080, while 1083 becomes 1084.
    return static_cast<int32_t>(side - rest + (rest > kFrameAlignment / 2 ? kFrameAlignment : 0));
}

// The source's size cancels out, so the height comes to the width divided by the display aspect.
// For a 720x576 source shown at 16:9, a width of 1000 gives 576 / (0.72 * 1.4222) = 562.5, which
// is cut to 562.
int32_t HeightForWidth(int32_t width, const SourceVideoStreamInfo& source, double displayAspect)
{
    if (source.width < 1 || source.height < 1)
        return 0;
    const double bitmapShape = double(source.width) / source.height;
    const double height = source.height / (double(source.width) / width * (displayAspect / bitmapShape));
    // Converting a double that does not fit into the integer is undefined, so the cap comes before
    // the cast.
    return static_cast<int32_t>(std::min<double>(height, INT32_MAX));
}

} // namespace

CQelvoBEBaseWriter::CQelvoBEBaseWriter(std::wstring name, CZAR9DSBaseObject* parent, HRESULT* result,
                                       std::wstring extension)
    : CWriterStage(std::move(name), parent, result), m_extension(std::move(extension)),
      m_workFolder(DefaultWorkFolder())
{}

CQelvoBEBaseWriter::~CQelvoBEBaseWriter()
{
    // The part of a derived writer is gone by now, so only this class's Reset can run. It drops
    // the encoder chains while the muxer is still held.
    CQelvoBEBaseWriter::Reset();
    RemoveFilter(m_muxer.Get());
}

void CQelvoBEBaseWriter::Reset()
{
    m_settings.reset();
    m_videoStreams.clear();
    m_audioStreams.clear();
    m_connected = false;
    m_startTime = m_stopTime = kUnsetTime;
}

HRESULT CQelvoBEBaseWriter::Create(const CPSDOM* settings)
{
    RETURN_IF_NULL(settings);
    // The old settings go before the new ones are checked, so a failed Create leaves none behind,
    // except when `settings` is null.
    m_settings.reset();
    RETURN_HR_IF(E_INVALIDARG, !DomCast<CQelvoBECmFileFormatSettings>(settings));
    RETURN_IF_FAILED(CloneObjectViaXML(m_settings, settings));
    if (GetContainer() == kUndefinedContainer)
        m_settings.reset();
    return m_settings ? S_OK : E_INVALIDARG;
}

HRESULT CQelvoBEBaseWriter::CreateWithMuxer(const CPSDOM* settings, REFGUID component, const wchar_t* name)
{
    RETURN_IF_NULL(settings);
    ComPtr<IBaseFilter> muxer;
    // The qualified name matters: a virtual call would reach the derived Create, which calls this
    // method again without end.
    HRESULT result = CQelvoBEBaseWriter::Create(settings);
    // The new muxer stays in a local until everything has succeeded, so a failure keeps the old
    // one in place.
    if (SUCCEEDED(result))
        result = CreateFilter(muxer, component, name);
    if (FAILED(result)) {
        Reset();
        return TraceFailure(result);
    }

    // This must come before the lock, because Muxer() takes m_muxerLock itself and a std::mutex
    // cannot be locked twice by one thread.
    RemoveFilter(Muxer().Get());
    const std::lock_guard lock(m_muxerLock);
    // The old muxer moves into the local, which was declared before the lock. It is therefore
    // released only after the lock is given up.
    std::swap(m_muxer, muxer);
    return S_OK;
}

// The caller gets a counted reference of its own, so the filter stays alive even if
// CreateWithMuxer swaps the member meanwhile.
ComPtr<IBaseFilter> CQelvoBEBaseWriter::Muxer() const
{
    const std::lock_guard lock(m_muxerLock);
    return m_muxer;
}

Container CQelvoBEBaseWriter::GetContainer() const
{
    return m_settings ? m_settings->eContainerFormat.GetValue() : kUndefinedContainer;
}

HRESULT CQelvoBEBaseWriter::ValidateThat(bool streamsFit) const
{
    RETURN_HR_IF(E_POINTER, !Muxer());
    return streamsFit ? S_OK : E_FAIL;
}

// The stream gets its own copy of the settings and joins the list only once Init has accepted
// them, so a refusal leaves the list as it was.
template <class Stream, class... Arguments>
HRESULT CQelvoBEBaseWriter::AddStream(std::vector<std::unique_ptr<Stream>>& streams, const CPSDOM& settings,
                                      Arguments... arguments)
{
    std::unique_ptr<CPSDOM> copy;
    RETURN_IF_FAILED(CloneObjectViaXML(copy, &settings));
    auto stream = std::make_unique<Stream>(this, arguments...);
    RETURN_IF_FAILED(stream->Init(std::move(copy)));
    streams.push_back(std::move(stream));
    return S_OK;
}

HRESULT CQelvoBEBaseWriter::AddDestStream(const CQelvoBEDestStream* stream)
{
    RETURN_IF_NULL(stream);
    const CPSDOM* settings = stream->GetStreamSettings();
    RETURN_HR_IF(S_FALSE, !settings);
    // The type of the settings alone decides which list the stream joins. For audio, the container
    // must be known already, since the muxer's part in the encoding may depend on it.
    if (DomCast<CQelvoBECmVideoSettings>(settings))
        RETURN_IF_FAILED(AddStream(m_videoStreams, *settings));
    else if (DomCast<CQelvoBECmAudioSettings>(settings))
        RETURN_IF_FAILED(AddStream(m_audioStreams, *settings,
                                   MuxerEncodesWindowsMediaAudio() ? WindowsMediaAudio::EncodedByMuxer
                                                                   : WindowsMediaAudio::Refused));
    else
        return E_FAIL;
    return SelectEncoders();
}

HRESULT CQelvoBEBaseWriter::SelectEncoders()
{
    // The component is not needed here; what counts is that each stream makes its choice and
    // reports a failure.
    GUID encoder;
    for (const auto& stream : m_videoStreams)
        RETURN_IF_FAILED_TRACED(stream->SelectEncoder(encoder));
    for (const auto& stream : m_audioStreams)
        RETURN_IF_FAILED_TRACED(stream->SelectEncoder(encoder));
    return S_OK;
}

HRESULT CQelvoBEBaseWriter::MakeOutputName(const wchar_t* path, std::wstring& name) const
{
    RETURN_IF_NULL(path);
    name = path;
    // An empty extension or a lone dot means that the path is taken as it is, without the length
    // checks below.
    RETURN_HR_IF(S_OK, m_extension.size() < 2);
    RETURN_HR_IF(E_FAIL, !HasPiecesThatFit(name));
    RETURN_IF_FAILED_TRACED(ChangeFileExtension(name, m_extension));
    // The whole length is checked after the change of extension, because a longer extension can
    // push the path over the limit.
    return name.size() <= MAX_PATH ? S_OK : TraceFailure(E_OUTOFMEMORY);
}

HRESULT CQelvoBEBaseWriter::SetOutputFile(const wchar_t* path, DWORD sinkMode)
{
    const AutoLock lock(m_lock);
    RETURN_IF_NULL(path, Muxer());
    std::wstring name;
    RETURN_IF_FAILED(MakeOutputName(path, name));
    // Kept before the muxer is told, so GetOutputFile can answer for a muxer without
    // IFileSinkFilter2, and in an analysis pass too.
    m_outputName = name;

    const auto sinkWithMode = Muxer().TryAs<IFileSinkFilter2>();
    ComPtr<IFileSinkFilter> sink = sinkWithMode;
    if (!sink)
        RETURN_IF_FAILED_TRACED(Muxer().As(sink));
    // An analysis pass writes no file, so the sink never gets the name. The video streams must
    // have been added by now, as the first of them decides this.
    RETURN_HR_IF(S_OK, IsAnalysisPass());

    RETURN_IF_FAILED_TRACED(sink->SetFileName(name.c_str(), nullptr));
    if (sinkWithMode)
        sinkWithMode->SetMode(sinkMode);
    return S_OK;
}

HRESULT CQelvoBEBaseWriter::GetOutputFile(std::wstring& name)
{
    const AutoLock lock(m_lock);
    RETURN_IF_NULL(Muxer());
    const auto sink = Muxer().TryAs<IFileSinkFilter2>();
    name = sink ? L"" : m_outputName;
    RETURN_HR_IF(S_OK, !sink);

    TaskMemory<wchar_t> current;
    // The sink allocates the string and TaskMemory frees it. A null string leaves `name` empty.
    RETURN_IF_FAILED_TRACED(sink->GetCurFile(current.Put(), nullptr));
    if (current)
        name = current.Get();
    return S_OK;
}

HRESULT CQelvoBEBaseWriter::SetOutputFolder(const wchar_t* folder)
{
    RETURN_IF_NULL(folder);
    // "C:" is too short and gives way to the fallback folder; "C:\" is just long enough.
    const bool usable = std::wstring_view(folder).size() >= 3;
    m_workFolder = usable ? WithTrailingSeparator(folder) : kFallbackWorkFolder;
    return usable ? S_OK : S_FALSE;
}

HRESULT CQelvoBEBaseWriter::GetPositions(LONGLONG* current, LONGLONG* duration)
{
    const AutoLock lock(m_lock);
    if (!m_seeking)
        RETURN_IF_FAILED(EndFilter().As(m_seeking));
    if (current)
        m_seeking->GetCurrentPosition(current);
    if (duration)
        m_seeking->GetDuration(duration);
    return S_OK;
}

HRESULT CQelvoBEBaseWriter::SetPositions(int64_t start, int64_t stop)
{
    const AutoLock lock(m_lock);
    ComPtr<IMediaSeeking> end;
    RETURN_IF_FAILED(EndFilter().As(end));
    const auto graph = GetGraph();
    RETURN_IF_NULL(graph);

    // The filter at the end is moved first and then the graph, so a failure at the graph leaves
    // the filter at the new positions.
    for (IMediaSeeking* target : {end.Get(), graph->GetMediaSeeking()}) {
        // SetPositions may write to both values, so each target gets fresh copies.
        LONGLONG from = start;
        LONGLONG to = stop;
        RETURN_IF_FAILED(
            target->SetPositions(&from, AM_SEEKING_AbsolutePositioning, &to, AM_SEEKING_AbsolutePositioning));
    }
    return S_OK;
}

HRESULT CQelvoBEBaseWriter::OnGraphRunning(const CQelvoBEJobEntry* job, uint32_t, uint32_t, int32_t)
{
    return job ? S_FALSE : E_POINTER;
}

HRESULT CQelvoBEBaseWriter::SetTimeRange(int64_t start, int64_t stop)
{
    // Both ends must be above 0, or neither is kept: a start of 0 with a stop of 500 unsets the
    // two.
    const bool given = start > 0 && stop > 0;
    m_startTime = given ? start : kUnsetTime;
    m_stopTime = given ? stop : kUnsetTime;
    return S_OK;
}

HRESULT CQelvoBEBaseWriter::CalcOutputFrameSize(int32_t& width, int32_t& height, IPin* source, bool& changed,
                                                bool keepAspect, int64_t aspectX, int64_t aspectY)
{
    RETURN_IF_NULL(source);
    SourceVideoStreamInfo info;
    const bool known = GetVideoStreamInfo(source, info) == S_OK;

    // The pin's own aspect must be known even when another one is given; otherwise the height
    // stays as passed and is only aligned.
    if (keepAspect && info.aspectX > 0 && info.aspectY > 0 && width > 0) {
        const bool given = aspectX > 0 && aspectY > 0;
        height = HeightForWidth(width, info, given ? double(aspectX) / aspectY : double(info.aspectX) / info.aspectY);
    }
    // Alignment comes after the aspect, so the final shape can be slightly off: 1000x562 ends as
    // 1000x560.
    width = AlignFrameSide(width);
    height = AlignFrameSide(height);
    // A pin whose size cannot be read counts as changed.
    changed = !known || width != info.width || height != info.height;
    return S_OK;
}

int64_t CQelvoBEBaseWriter::GetSizeLimitBytes(int64_t megabytes) const
{
    constexpr int64_t kMegabyte = 1024 * 1024;
    constexpr int64_t kLargestSmallFile = 4;
    constexpr int64_t kRoomInSmallFile = 300 * 1024;
    // 99 in a hundred, in integers so that both widths agree to the byte (x87 rounds a product of doubles otherwise).
    constexpr int64_t kShareOfLargeFile = 99;
    constexpr int64_t kWhole = 100;

    // A negative size becomes 0, and the upper bound keeps the multiplication from overflowing.
    const int64_t bytes = std::clamp<int64_t>(megabytes, 0, INT64_MAX / kMegabyte) * kMegabyte;
    // Hundreds and remainder are scaled apart, since bytes * 99 could overflow. 5 MB is 5242880
    // bytes: 52428 * 99 + 80 * 99 / 100 = 5190451.
    if (megabytes > kLargestSmallFile)
        return bytes / kWhole * kShareOfLargeFile + bytes % kWhole * kShareOfLargeFile / kWhole;
    // 4 MB gives 4194304 - 307200 = 3887104. The smallest size, 1 MB, still leaves 741376, so a
    // real limit never turns into 0.
    return bytes > 0 ? bytes - kRoomInSmallFile : 0;
}

int64_t CQelvoBEBaseWriter::SizeLimit() const
{
    // Create must have succeeded, because the settings are not tested here.
    return GetSizeLimitBytes(m_settings->llSplittingSize.value);
}

HRESULT CQelvoBEBaseWriter::SetSizeLimit()
{
    ComPtr<IZAR9FileSizeLimit> limit;
    RETURN_IF_FAILED_TRACED(Muxer().As(limit));
    RETURN_IF_FAILED_TRACED(limit->SetLimit(SizeLimit()));
    return S_OK;
}

bool CQelvoBEBaseWriter::IsAnalysisPass() const
{
    // Only the first video stream is asked; a writer without video has no analysis pass.
    return !m_videoStreams.empty() && m_videoStreams.front()->IsAnalysisPass();
}
