#pragma once

#include "Qelvo2/engine/graph/MediaType.h"
#include "Qelvo2/engine/graph/StreamSelector.h"
#include "platform/support/ComPtr.h"

#include <vector>

/// In queries: a stream of whatever kind.
inline constexpr GUID kAnyStreamKind = "{BEA564BE-F13D-4513-BAED-990955A18DAB}"_guid;

/// The output pins that one stage hands to the next. The kind of a stream is its major type.
class IZAR9Connection {
public:
    /// The index-th connection of a kind, or E_FAIL. For kAnyStreamKind the type stays empty.
    virtual HRESULT GetConnection(ComPtr<IPin>& pin, CQVMediaType& type, StreamSelector* selector, REFGUID kind,
                                  uint32_t index) const = 0;
    virtual HRESULT FindConnection(ComPtr<IPin>& pin, const StreamSelector& selector, REFGUID kind) const = 0;
    virtual uint32_t GetCount(REFGUID kind) const = 0;
    virtual HRESULT Reserved(uint32_t, uint32_t, uint32_t) const { return S_OK; }
    virtual HRESULT GetAt(uint32_t index, ComPtr<IPin>& pin, StreamSelector& selector, GUID& kind,
                          CQVMediaType& type) const = 0;
    /// The connection keeps its kind and selector.
    virtual HRESULT ReplaceConnection(IPin* oldPin, IPin* newPin, const CQVMediaType& newType) = 0;

protected:
    ~IZAR9Connection() = default;
};

class CZAR9ConnectonImpl final : public IZAR9Connection {
public:
    /// E_INVALIDARG without a pin, a valid selector or a real kind.
    HRESULT Add(IPin* pin, const StreamSelector& selector, REFGUID kind, const CQVMediaType& type);
    /// E_INVALIDARG when there is nothing to copy.
    HRESULT CopyFrom(const IZAR9Connection& other);
    void Clear() { m_records.clear(); }

    HRESULT GetConnection(ComPtr<IPin>& pin, CQVMediaType& type, StreamSelector* selector, REFGUID kind,
                          uint32_t index) const override;
    HRESULT FindConnection(ComPtr<IPin>& pin, const StreamSelector& selector, REFGUID kind) const override;
    uint32_t GetCount(REFGUID kind) const override;
    HRESULT GetAt(uint32_t index, ComPtr<IPin>& pin, StreamSelector& selector, GUID& kind,
                  CQVMediaType& type) const override;
    HRESULT ReplaceConnection(IPin* oldPin, IPin* newPin, const CQVMediaType& newType) override;

private:
    struct Record {
        bool IsOfKind(REFGUID wanted) const { return wanted == kAnyStreamKind || wanted == kind; }

        ComPtr<IPin> pin;
        StreamSelector selector;
        GUID kind{};
        CQVMediaType type;
    };

    std::vector<Record> m_records;
};
