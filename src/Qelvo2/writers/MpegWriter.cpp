/*
 * Creates the MPEG muxer, sets its mode and size limit from the settings and reports how much it
 * has written. Create maps the container to a muxer mode through one table, and a container
 * without a row fails with E_INVALIDARG. The two counters ask the muxer anew on each call and give
 * 0 while there is none.
 */
#include "Qelvo2/writers/MpegWriter.h"

#include "Qelvo2/components/ComponentIds.h"
#include "Qelvo2/settings/FileFormatChoices.h"

#include <zar9/filters/Muxers.h>

#include <algorithm>

namespace {

constexpr int64_t kKilobyte = 1024;

struct ModeRow {
    Container container;
    MpegMuxerMode mode;
};

// Containers and modes need not match one to one: both kinds of transport stream use the same
// muxer mode.
constexpr ModeRow kModes[] = {
    {Container::Mpeg1, MpegMuxerMode::Mpeg1},
    {Container::Mpeg2, MpegMuxerMode::Mpeg2},
    {Container::Vcd, MpegMuxerMode::Vcd},
    {Container::Svcd, MpegMuxerMode::Svcd},
    {Container::Mvcd, MpegMuxerMode::Mvcd},
    {Container::Dvd, MpegMuxerMode::Dvd},
    {Container::Ts, MpegMuxerMode::TransportStream},
    {Container::HdTs, MpegMuxerMode::TransportStream},
};

} // namespace

CQelvoBEMpegWriter::CQelvoBEMpegWriter(CZAR9DSBaseObject* parent, HRESULT* result)
    : CQelvoBEBaseWriter(L"CQelvoBEMpegWriter", parent, result, L".mpg")
{}

HRESULT CQelvoBEMpegWriter::Create(const CPSDOM* settings)
{
    const AutoLock lock(m_lock);
    RETURN_IF_FAILED(CreateWithMuxer(settings, component::kMpegMuxer, L"ZAR9 Mpeg muxer"));

    ComPtr<IZAR9MpegMuxerConfig> config;
    RETURN_IF_FAILED_TRACED(Muxer().As(config));
    RETURN_IF_FAILED_TRACED(config->SetOptions(0));

    const ModeRow* row = std::ranges::find(kModes, GetContainer(), &ModeRow::container);
    RETURN_HR_IF(E_INVALIDARG, row == std::end(kModes));
    RETURN_IF_FAILED_TRACED(config->SetMode(row->mode));

    // The muxer takes its limit in whole kilobytes, rounded down: 4,700,000,000 bytes become
    // 4,589,843. The cap keeps the cast to LONG in range.
    const int64_t kilobytes = std::min<int64_t>(SizeLimit() / kKilobyte, INT32_MAX);
    RETURN_IF_FAILED_TRACED(config->SetSizeLimit(static_cast<LONG>(kilobytes)));
    return S_OK;
}

HRESULT CQelvoBEMpegWriter::Validate()
{
    return ValidateThat(true);
}

int64_t CQelvoBEMpegWriter::GetBytesWritten()
{
    const AutoLock lock(m_lock);
    if (!Muxer())
        return 0;

    ComPtr<IZAR9MpegMuxerConfig> config;
    ULONG kilobytes = 0;
    RETURN_IF_FAILED_TRACED(Muxer().As(config));
    RETURN_IF_FAILED_TRACED(config->GetKilobytesWritten(&kilobytes));
    // kKilobyte is 64 bits wide, so the product does not wrap at 4 GB as a 32-bit one would.
    return kilobytes * kKilobyte;
}

int64_t CQelvoBEMpegWriter::GetMuxerStatistic()
{
    const AutoLock lock(m_lock);
    if (!Muxer())
        return 0;

    ComPtr<IZAR9MpegMuxerStatistics> statistics;
    LONGLONG value = 0;
    RETURN_IF_FAILED_TRACED(Muxer().As(statistics));
    statistics->GetBytesWritten(&value, 0);
    return value;
}
