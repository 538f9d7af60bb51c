/*
 * Spreads interleaved packets over one or more numbered files, starting another when the next
 * group would reach the plan's size limit. Add feeds the interleaver, whose packets gather in a
 * group that goes to the writer as a whole, so that a later file starts with a key frame of the
 * lead stream. Open must come first, because BeginFile writes to the last entry of m_files. Commit
 * drains interleaver and group and ends the writer before the files take their names.
 */
#include "filters/muxers/Output.h"

#include "platform/DirectShow.h"
#include "platform/support/Path.h"
#include "platform/support/Text.h"

#include <algorithm>

namespace {

// Bounds the memory of a group when key frames are rare or the lead stream is late: from
// 134,217,728 bytes on it is written without waiting further.
constexpr size_t kMaxGroupBytes = 128 << 20;

int FindLeadStream(const std::vector<OutputStream>& streams)
{
    const auto video = std::ranges::find_if(streams, &OutputStream::IsVideo);
    return video == streams.end() ? 0 : int(video - streams.begin());
}

/// name.avi, name_002.avi, ...
std::wstring NumberedPath(std::wstring path, size_t number)
{
    // Searched for in the file name alone, so that a dot in a folder's name does not count.
    // Without a dot the number goes at the end.
    const size_t dot = FileNameOf(path).rfind(L'.');
    const size_t end = dot == path.npos ? path.size() : FolderOf(path).size() + dot;
    return number == 1 ? path : path.insert(end, Widen(FormatText("_%03u", unsigned(number))));
}

} // namespace

void Output::Content::Add(const AVPacket& packet)
{
    bytes += packet.size;
    ++packets;
    start = std::min(start, packet.dts);
    end = std::max(end, av_sat_add64(packet.dts, packet.duration));
}

Output::Output(OutputPlan plan)
    : m_plan(std::move(plan)), m_leadStream(FindLeadStream(m_plan.streams)), m_interleaver(m_plan.streams.size())
{}

HRESULT Output::Add(size_t stream, Unit unit)
{
    OutputStream& target = m_plan.streams[stream];
    if (unit.headers) {
        target.format = std::move(unit.headers);
        target.isEncodedHere = true;
    }
    if (unit.IsEnd())
        m_interleaver.End(stream);
    else
        m_interleaver.Push(stream, std::move(unit.packet), target.format->video_delay);
    return TakeInterleaved();
}

HRESULT Output::TakeInterleaved()
{
    while (PacketPtr packet = m_interleaver.Pop())
        RETURN_IF_FAILED(AddToGroup(std::move(packet)));
    return S_OK;
}

HRESULT Output::AddToGroup(PacketPtr packet)
{
    const bool isLead = packet->stream_index == m_leadStream;
    // The lead's first packet closes nothing, so what came before it shares its group. Under a
    // size limit, after A1 of the sound and K1, P1 of the video, the key frame K2 writes those
    // three and opens the next group.
    if (isLead && packet->flags & AV_PKT_FLAG_KEY && m_leadHasBegun) {
        RETURN_IF_FAILED(WriteGroup());
        m_groupIsFromKeyFrame = true;
    }

    m_leadHasBegun |= isLead;
    m_position = std::max(m_position, av_sat_add64(packet->dts, packet->duration));
    m_groupBytes += FootprintOf(*packet);
    m_group.push_back(std::move(packet));
    // Without a limit, packets go straight out once the lead has begun. Until then they wait,
    // since ChooseOrigin looks for the lead's first packet in the group.
    const bool mustWait = m_plan.sizeLimit > 0 || !m_leadHasBegun;
    return mustWait && m_groupBytes < kMaxGroupBytes ? S_OK : WriteGroup();
}

HRESULT Output::WriteGroup()
{
    RETURN_HR_IF(S_OK, m_group.empty());
    if (m_writer && m_groupIsFromKeyFrame && !GroupFits()) {
        RETURN_IF_FAILED(m_writer->End());
        m_writer.reset();
        RETURN_IF_FAILED(CreateNextFile());
    }
    if (!m_writer)
        RETURN_IF_FAILED(BeginFile());

    for (; !m_group.empty(); m_group.pop_front()) {
        m_content.Add(*m_group.front());
        RETURN_IF_FAILED(m_writer->Write(*m_group.front()));
    }
    m_groupBytes = 0;
    // If the cap cuts a group short, its rest must stay in the same file, as it does not begin
    // with a key frame.
    m_groupIsFromKeyFrame = false;
    return S_OK;
}

bool Output::GroupFits() const
{
    // Tried on a copy, as the group may yet go to another file. For AVI, 1,000,000 bytes in 100
    // packets over 10 s come to 1,000,000 + 4,000 + 15,000 + 32,768 = 1,051,768, which has to be
    // below the limit.
    Content all = m_content;
    for (const PacketPtr& packet : m_group)
        all.Add(*packet);
    const double seconds = (double(all.end) - double(all.start)) / kUnitsPerSecond;
    return m_plan.sizeLimit <= 0 ||
           m_plan.container->overhead.FileSize(all.bytes, all.packets, seconds) < m_plan.sizeLimit;
}

HRESULT Output::BeginFile()
{
    m_content = {};
    return m_writer.emplace(m_plan, m_files.back()).Begin(ChooseOrigin());
}

HRESULT Output::CreateNextFile()
{
    std::wstring path = NumberedPath(m_plan.path, m_files.size() + 1);
    const auto isThere = [&](const std::wstring& source) { return IsSameFile(source, path); };
    RETURN_HR_IF(E_ACCESSDENIED, std::ranges::any_of(m_plan.sources, isThere));
    return m_files.emplace_back(std::move(path)).Create();
}

/// The first file keeps the times as they are; the muxers hide or shift what precedes 0. An AVI file can do neither,
/// and counts from the decoding of its first picture.
int64_t Output::ChooseOrigin() const
{
    // A first AVI file whose lead starts at dts -400,000 gets that as its origin; one that starts
    // at 800,000 keeps 0. A later file of another family takes the lowest pts of its group, since
    // pictures shown before the key frame can follow it.
    int64_t origin = m_files.size() == 1 ? 0 : INT64_MAX;
    for (const PacketPtr& packet : m_group) {
        if (m_plan.container->family == FormatFamily::Avi && packet->stream_index == m_leadStream)
            return std::min(origin, packet->dts);
        if (m_files.size() > 1)
            origin = std::min(origin, packet->pts);
    }
    return origin;
}

HRESULT Output::Commit()
{
    // After a stop the interleaver may still hold all that a slower stream's partner has delivered.
    for (size_t stream = 0; stream < m_plan.streams.size(); ++stream)
        m_interleaver.End(stream);
    RETURN_IF_FAILED(TakeInterleaved());
    RETURN_IF_FAILED(WriteGroup());
    // Still no writer after the last group means that not one packet came.
    RETURN_HR_IF(HRESULT_FROM_WIN32(ERROR_HANDLE_EOF), !m_writer);
    RETURN_IF_FAILED(m_writer->End());
    for (PendingFile& file : m_files)
        RETURN_IF_FAILED(file.Commit());
    return S_OK;
}

int64_t Output::BytesWritten() const
{
    int64_t bytes = 0;
    for (const PendingFile& file : m_files)
        bytes += file.Size();
    return bytes;
}
