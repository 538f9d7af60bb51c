#pragma once

#include "platform/DirectShow.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

/// A pool of equal buffers, each allocated when it is first needed.
class CMemAllocator : public Implements<CUnknown, IMemAllocator> {
public:
    STDMETHODIMP SetProperties(ALLOCATOR_PROPERTIES* request, ALLOCATOR_PROPERTIES* actual) override;
    STDMETHODIMP GetProperties(ALLOCATOR_PROPERTIES* properties) override;
    STDMETHODIMP Commit() override;
    STDMETHODIMP Decommit() override;
    STDMETHODIMP GetBuffer(IMediaSample** sample, REFERENCE_TIME*, REFERENCE_TIME*, DWORD flags) override;

    /// Samples come back by themselves, with their last reference.
    STDMETHODIMP ReleaseBuffer(IMediaSample*) override { return E_NOTIMPL; }

private:
    class CPooledSample;
    using Block = std::unique_ptr<BYTE[]>;

    Block TakeBlock();
    void GiveBack(Block block);

    std::mutex m_mutex;
    std::condition_variable m_changed;
    ALLOCATOR_PROPERTIES m_properties{};
    bool m_committed = false;
    LONG m_outstanding = 0;
    std::vector<Block> m_free;
};
