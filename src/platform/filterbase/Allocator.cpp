/*
 * Serves media samples from a bounded pool of equal blocks. After SetProperties and Commit,
 * GetBuffer waits until fewer than cBuffers samples are out, then wraps a spare or new block in a
 * sample, which gives the block back when it is destroyed. One mutex guards the properties, the
 * committed flag, the count and the spare blocks.
 */
#include "platform/filterbase/Allocator.h"

#include "platform/filterbase/Sample.h"

#include <bit>

class CMemAllocator::CPooledSample : public CMediaSample {
public:
    CPooledSample(CMemAllocator& pool, Block block) : m_pool(&pool), m_block(std::move(block))
    {
        // It is the prefix that is aligned.
        const ALLOCATOR_PROPERTIES& properties = pool.m_properties;
        // Negating the address gives the distance to the next multiple of cbAlign, which works
        // because that is a power of two. With cbAlign 16, an address ending in 0x4 needs 12 bytes
        // and an aligned one 0.
        const size_t padding = -reinterpret_cast<uintptr_t>(m_block.get()) & (properties.cbAlign - 1);
        SetBuffer({m_block.get() + padding + properties.cbPrefix, size_t(properties.cbBuffer)});
    }
    ~CPooledSample() override { m_pool->GiveBack(std::move(m_block)); }

private:
    // Keeps the allocator alive while a sample is out, even after Decommit.
    ComPtr<CMemAllocator> m_pool;
    Block m_block;
};

STDMETHODIMP CMemAllocator::SetProperties(ALLOCATOR_PROPERTIES* request, ALLOCATOR_PROPERTIES* actual)
{
    RETURN_IF_NULL(request, actual);
    RETURN_HR_IF(VFW_E_BADALIGN, request->cbAlign <= 0 || !std::has_single_bit(uint32_t(request->cbAlign)));
    RETURN_HR_IF(E_INVALIDARG, request->cBuffers < 0 || request->cbBuffer < 0 || request->cbPrefix < 0);

    const std::lock_guard lock(m_mutex);
    RETURN_HR_IF(VFW_E_ALREADY_COMMITTED, m_committed);
    // Blocks do not record their size, so one that is still out must not return to a pool whose
    // size has changed.
    RETURN_HR_IF(VFW_E_BUFFERS_OUTSTANDING, m_outstanding > 0);
    *actual = m_properties = *request;
    return S_OK;
}

STDMETHODIMP CMemAllocator::GetProperties(ALLOCATOR_PROPERTIES* properties)
{
    RETURN_IF_NULL(properties);
    const std::lock_guard lock(m_mutex);
    *properties = m_properties;
    return S_OK;
}

STDMETHODIMP CMemAllocator::Commit()
try {
    const std::lock_guard lock(m_mutex);
    RETURN_HR_IF(VFW_E_SIZENOTSET, m_properties.cBuffers == 0 || m_properties.cbBuffer == 0);
    m_free.reserve(m_properties.cBuffers); // So that giving back cannot throw.
    m_committed = true;
    return S_OK;
}
CATCH_RETURN()

STDMETHODIMP CMemAllocator::Decommit()
{
    const std::lock_guard lock(m_mutex);
    m_committed = false;
    m_free.clear();
    // Wakes all waiters, since a decommitted pool answers them with an error and not a buffer.
    m_changed.notify_all();
    return S_OK;
}

STDMETHODIMP CMemAllocator::GetBuffer(IMediaSample** sample, REFERENCE_TIME*, REFERENCE_TIME*, DWORD flags)
try {
    RETURN_IF_NULL(sample);
    *sample = nullptr;

    std::unique_lock lock(m_mutex);
    const auto canAnswer = [&] { return !m_committed || m_outstanding < m_properties.cBuffers; };
    RETURN_HR_IF(VFW_E_TIMEOUT, (flags & AM_GBF_NOWAIT) && !canAnswer());
    m_changed.wait(lock, canAnswer);
    RETURN_HR_IF(VFW_E_NOT_COMMITTED, !m_committed);

    *sample = Make<CPooledSample>(*this, TakeBlock()).Detach();
    ++m_outstanding;
    return S_OK;
}
CATCH_RETURN()

CMemAllocator::Block CMemAllocator::TakeBlock()
{
    if (m_free.empty()) {
        // Padding takes up to cbAlign - 1 bytes, so a whole cbAlign is reserved. The sum is made
        // in 64 bits because three large LONGs can overflow 32.
        const uint64_t size = uint64_t(m_properties.cbAlign) + m_properties.cbPrefix + m_properties.cbBuffer;
        if (!std::in_range<size_t>(size))
            throw std::bad_alloc();
        return std::make_unique_for_overwrite<BYTE[]>(size_t(size));
    }
    Block block = std::move(m_free.back());
    m_free.pop_back();
    return block;
}

void CMemAllocator::GiveBack(Block block)
{
    const std::lock_guard lock(m_mutex);
    --m_outstanding;
    // After a decommit the block is not kept and is freed with the parameter.
    if (m_committed)
        m_free.push_back(std::move(block));
    m_changed.notify_one();
}
