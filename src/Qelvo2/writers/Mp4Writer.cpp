/*
 * Sets up the muxer for MP4, PSP or 3GPP and passes it the job's chapters and tags. Create makes
 * the muxer, then SetVariant picks its mode and the file extension from the container in the
 * settings. SetChapters and SetMetadata need that muxer and a job with at least one source, and
 * both walk the same flat list of segments.
 */
#include "Qelvo2/writers/Mp4Writer.h"

#include "Qelvo2/components/ComponentIds.h"
#include "Qelvo2/engine/job/JobEntry.h"
#include "Qelvo2/settings/FileFormatSettings.h"
#include "platform/support/Text.h"

#include <zar9/filters/Muxers.h>

namespace {

// Lists the segments of all sources in job order and skips null sources and segments. The pointers
// are borrowed from the job, so the list must not outlive it.
std::vector<const CQelvoBESourceSegment*> SegmentsOf(const CQelvoBEJobEntry& job)
{
    std::vector<const CQelvoBESourceSegment*> segments;
    for (uint32_t sourceIndex = 0; sourceIndex < job.GetSourceCount(); ++sourceIndex) {
        const CQelvoBEOneFileSource* source = job.GetSource(sourceIndex);
        for (uint32_t index = 0; source && index < source->GetSegmentCount(); ++index) {
            if (const CQelvoBESourceSegment* segment = source->GetSegment(index))
                segments.push_back(segment);
        }
    }
    return segments;
}

/// Empty when the job has no such tag.
std::string TagOf(const CQelvoMediaComment& tags, const char* name)
{
    char value[260] = {};
    tags.GetValue(name, value, sizeof value);
    return value;
}

// Both "mp4" and ".mp4" give ".mp4".
std::wstring WithLeadingDot(const std::string& extension)
{
    return Widen(extension.starts_with('.') ? extension : '.' + extension);
}

} // namespace

CQelvoBEMp4Writer::CQelvoBEMp4Writer(CZAR9DSBaseObject* parent, HRESULT* result)
    : CQelvoBEBaseWriter(L"CQelvoBEMp4Writer", parent, result)
{}

HRESULT CQelvoBEMp4Writer::Create(const CPSDOM* settings)
{
    const AutoLock lock(m_lock);
    RETURN_IF_FAILED(CreateWithMuxer(settings, component::kMp4Writer, L"MP4 Writer"));

    ComPtr<IZAR9Mp4MuxerConfig> config;
    HRESULT result = Muxer().As(config);
    if (SUCCEEDED(result))
        result = SetVariant(*config);
    // A muxer that cannot be set to the chosen variant is of no use, so the writer is reset rather
    // than left half made.
    if (FAILED(result)) {
        Reset();
        return result;
    }

    // A limit of 0 is not sent to the muxer at all.
    if (SizeLimit() > 0)
        RETURN_IF_FAILED(config->SetSizeLimit(SizeLimit()));
    return S_OK;
}

/// Chooses the muxer's mode and the extension.
HRESULT CQelvoBEMp4Writer::SetVariant(IZAR9Mp4MuxerConfig& config)
{
    switch (GetContainer()) {
    case Container::Mp4:
        m_extension = WithLeadingDot(m_settings->sFileExt.GetValue());
        RETURN_IF_FAILED(config.SetMode(Mp4Mode::Mp4));
        return config.SetHintTracks(m_settings->bMP4UseHintTracks.value);
    case Container::Psp: m_extension = L".MP4"; return config.SetMode(Mp4Mode::Psp);
    case Container::ThreeGpp: {
        const int32_t variant = m_settings->e3GPPSpecification.GetChoiceValue();
        // Tested before the cast, because kNoValue is not a muxer mode.
        RETURN_HR_IF(E_INVALIDARG, variant == kNoValue);
        const auto mode = static_cast<Mp4Mode>(variant);
        m_extension = mode == Mp4Mode::ThreeGpp2 ? L".3g2" : L".3gp";
        return config.SetMode(mode);
    }
    default: return E_INVALIDARG;
    }
}

HRESULT CQelvoBEMp4Writer::SetChapters(const CQelvoBEJobEntry* job)
{
    const AutoLock lock(m_lock);
    RETURN_IF_NULL(job);
    ComPtr<IZAR9Mp4MuxerConfig> config;
    RETURN_IF_FAILED(Muxer().As(config));
    RETURN_HR_IF(E_INVALIDARG, job->GetSourceCount() == 0);

    for (const CQelvoBESourceSegment* segment : SegmentsOf(*job)) {
        // Held while this segment's bookmarks are read and released before the next segment is
        // locked.
        const auto segmentLock = segment->Lock();
        for (const int64_t time : segment->vBookmark)
            config->AddChapter(time);
    }
    return S_FALSE;
}

HRESULT CQelvoBEMp4Writer::SetMetadata(const CQelvoBEJobEntry* job)
{
    RETURN_IF_NULL(job);
    ComPtr<IZAR9Mp4MuxerMetadata> metadata;
    RETURN_IF_FAILED(Muxer().As(metadata));
    RETURN_HR_IF(E_INVALIDARG, job->GetSourceCount() == 0);

    const CQelvoMediaComment& tags = job->GetMediaComment();
    ULONG tagCount = 0;
    tags.GetCount(&tagCount);
    for (const CQelvoBESourceSegment* segment : SegmentsOf(*job)) {
        const auto segmentLock = segment->Lock();
        // A job with any tag decides all three fields: if it has only an artist, title and comment
        // are set empty rather than taken from the segment.
        metadata->SetArtist((tagCount > 0 ? TagOf(tags, "artist") : segment->cMetaArtist).c_str());
        metadata->SetTitle((tagCount > 0 ? TagOf(tags, "title") : segment->cMetaTitle).c_str());
        metadata->SetComment((tagCount > 0 ? TagOf(tags, "comment") : segment->cMetaComment).c_str());
    }
    return S_OK;
}

HRESULT CQelvoBEMp4Writer::Validate()
{
    const AutoLock lock(m_lock);
    return ValidateThat(m_videoStreams.size() <= 1);
}
