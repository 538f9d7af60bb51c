#pragma once

#include "filters/sources/Demuxer.h"
#include "filters/sources/DiscFilter.h"

class DvdDisc;

/// Plays a title or a chapter of an unencrypted DVD-Video folder. Its pins are video, audio, subpictures, in that
/// order.
class CDvdSource final : public DiscFilter<CDemuxer> {
public:
    using DiscFilter::DiscFilter;

private:
    HRESULT OnLoad(const std::wstring& path) override;
    size_t TitleCount() const override;
    size_t ChapterCount(size_t title) const override;
    HRESULT Measure(const DiscSelection& selection, LONGLONG& duration) override;
    HRESULT Present(const DiscSelection& selection) override;

    std::shared_ptr<DvdDisc> m_disc;
};
