#pragma once

#include "filters/core/UnitPins.h"

#include <deque>

/// An input for a DVD's subpictures, which it keeps until the pictures that they belong on come by.
class Subpictures final : public CUnitInputPin {
public:
    explicit Subpictures(CBaseFilter& filter) : CUnitInputPin(filter, L"Subpicture", UnitForm::Packets) {}

    bool Accepts(const CMediaType& type) override;

    /// Draws what is on show at the picture's time. Pictures come in order, on a thread of their own.
    HRESULT BlendInto(FramePtr& picture);

private:
    struct Subpicture : AVSubtitle {
        Subpicture() : AVSubtitle{} {}
        Subpicture(const Subpicture&) = delete;
        ~Subpicture() { avsubtitle_free(this); }

        int64_t start = 0;
        int64_t stop = kEndless;
    };

    HRESULT OnStart() override;
    HRESULT OnFlushed() override { return Reset(); }
    HRESULT OnUnit(Unit unit) override;

    HRESULT Reset();
    std::shared_ptr<const Subpicture> OnShowAt(int64_t time);

    CodecContextPtr m_decoder;
    int64_t m_packetTime = 0;
    std::mutex m_waitingMutex;
    std::deque<std::shared_ptr<const Subpicture>> m_waiting;
};
