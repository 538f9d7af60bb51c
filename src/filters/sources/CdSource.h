#pragma once

#include "filters/sources/AudioCd.h"
#include "filters/sources/DiscFilter.h"

/// Offers a track of an audio CD, or all of them, as the bytes of a WAVE file. Chapter 0 is the disc's first track.
class CCdSource final : public DiscFilter<CBaseFilter> {
public:
    using DiscFilter::DiscFilter;

private:
    HRESULT OnLoad(const std::wstring& path) override;
    size_t TitleCount() const override { return m_disc ? 1 : 0; }
    size_t ChapterCount(size_t) const override { return m_disc->Tracks().size(); }
    HRESULT Measure(const DiscSelection& selection, LONGLONG& duration) override;
    HRESULT Present(const DiscSelection& selection) override;
    AudioCd::Track SectorsOf(const DiscSelection& selection) const;

    std::shared_ptr<AudioCd> m_disc;
};
