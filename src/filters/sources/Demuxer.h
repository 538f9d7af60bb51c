#pragma once

#include "filters/sources/Container.h"
#include "filters/sources/Feed.h"

#include <thread>

/// A filter with an output for each track of a container, and the thread that reads it. Every pin reports the duration
/// of the whole container, so that a stop taken from one of them cuts none of the others.
class CDemuxer : public CBaseFilter {
public:
    using CBaseFilter::CBaseFilter;
    ~CDemuxer() override { StopReading(); }

protected:
    /// Replaces the output pins with those of an opened container, or with none. Under the lock, while stopped.
    void SetContainer(std::unique_ptr<Container> container);
    /// The same for the container in the bytes.
    HRESULT OpenContainer(ByteSourcePtr bytes);

    HRESULT OnStart() override;
    HRESULT OnStop() override;

private:
    class COutput;

    void AddOutputs();
    HRESULT SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG* stop, DWORD stopFlags);
    Segment SegmentToPlay() const;
    HRESULT Read(std::vector<Feed> feeds, Segment segment) noexcept;
    void StopReading();

    std::unique_ptr<Container> m_container;
    std::vector<COutput*> m_outputs; ///< By track.
    std::thread m_reader;

    // Filters further down ask for these while they hold their own locks.
    std::atomic<int64_t> m_duration = 0;
    std::atomic<int64_t> m_start = 0;
    std::atomic<int64_t> m_stop = 0;
};
