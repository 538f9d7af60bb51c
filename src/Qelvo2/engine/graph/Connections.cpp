/*
 * Keeps the pins that a stage hands on, in the order of their addition, each with its selector,
 * kind and media type. A reader finds a pin by its position within a kind, by kind and selector,
 * or by its position in the whole list. Replacing a pin changes the record in place, so positions
 * stay valid.
 */
#include "Qelvo2/engine/graph/Connections.h"

#include <algorithm>

HRESULT CZAR9ConnectonImpl::Add(IPin* pin, const StreamSelector& selector, REFGUID kind, const CQVMediaType& type)
{
    // The wildcard is for queries alone: a record stored under it would be missed by every query
    // for a real kind.
    RETURN_HR_IF(E_INVALIDARG, !pin || !selector.IsValid() || kind == GUID_NULL || kind == kAnyStreamKind);
    m_records.push_back({pin, selector, kind, type});
    return S_OK;
}

HRESULT CZAR9ConnectonImpl::CopyFrom(const IZAR9Connection& other)
{
    // The old records go before anything is read, so they are lost even when the copy fails.
    Clear();
    const uint32_t count = other.GetCount(kAnyStreamKind);
    RETURN_HR_IF(E_INVALIDARG, count == 0);
    for (uint32_t i = 0; i < count; ++i) {
        Record record;
        if (FAILED(other.GetAt(i, record.pin, record.selector, record.kind, record.type)))
            break;
        RETURN_IF_FAILED(Add(record.pin.Get(), record.selector, record.kind, record.type));
    }
    return S_OK;
}

HRESULT CZAR9ConnectonImpl::GetConnection(ComPtr<IPin>& pin, CQVMediaType& type, StreamSelector* selector, REFGUID kind,
                                          uint32_t index) const
{
    pin.Reset();
    type.Reset();
    for (const Record& record : m_records) {
        // Only records of the wanted kind use up the index. With video, audio, audio and index 1
        // for audio, the video is skipped at index 1, the first audio lowers it to 0, and the
        // second is returned.
        if (!record.IsOfKind(kind) || index-- != 0)
            continue;
        pin = record.pin;
        if (selector)
            *selector = record.selector;
        if (kind != kAnyStreamKind)
            type = record.type;
        return S_OK;
    }
    return E_FAIL;
}

HRESULT CZAR9ConnectonImpl::FindConnection(ComPtr<IPin>& pin, const StreamSelector& selector, REFGUID kind) const
{
    pin.Reset();
    RETURN_HR_IF(E_INVALIDARG, kind == kAnyStreamKind);
    // Add does not refuse duplicates; of two records with the same kind and selector, the first
    // one added is found.
    const auto found = std::ranges::find_if(
        m_records, [&](const Record& record) { return record.kind == kind && record.selector == selector; });
    RETURN_HR_IF(E_FAIL, found == m_records.end());
    pin = found->pin;
    return S_OK;
}

uint32_t CZAR9ConnectonImpl::GetCount(REFGUID kind) const
{
    return uint32_t(std::ranges::count_if(m_records, [&](const Record& record) { return record.IsOfKind(kind); }));
}

HRESULT CZAR9ConnectonImpl::GetAt(uint32_t index, ComPtr<IPin>& pin, StreamSelector& selector, GUID& kind,
                                  CQVMediaType& type) const
{
    pin.Reset();
    RETURN_HR_IF(E_INVALIDARG, index >= m_records.size());
    const Record& record = m_records[index];
    pin = record.pin;
    selector = record.selector;
    kind = record.kind;
    type = record.type;
    return S_OK;
}

HRESULT CZAR9ConnectonImpl::ReplaceConnection(IPin* oldPin, IPin* newPin, const CQVMediaType& newType)
{
    // Only the first record holding this pin is changed.
    const auto found = std::ranges::find_if(m_records, [&](const Record& record) { return record.pin == oldPin; });
    RETURN_HR_IF(E_INVALIDARG, found == m_records.end());
    found->pin = newPin;
    found->type = newType;
    return S_OK;
}
