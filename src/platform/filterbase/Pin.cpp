/*
 * Negotiates and records the connection between two pins. Connect runs on the output pin: it picks
 * a type, records it with the peer, calls the receiver's ReceiveConnection and then its own
 * OnConnect hook, and clears the record if either fails. Connecting and disconnecting need a
 * stopped filter and hold its lock. The separate m_mutex covers just the peer and the type, so
 * other threads can read them without waiting for the filter's lock.
 */
#include "platform/filterbase/Pin.h"

#include "platform/filterbase/Enumerator.h"
#include "platform/filterbase/Filter.h"
#include "platform/filterbase/Topology.h"
#include "platform/support/Bstr.h"
#include "platform/support/Text.h"

// Enumerated types go out as clones, so the receiver frees both the structure and its format
// block.
template <>
struct EnumeratedItem<CMediaType> {
    static AM_MEDIA_TYPE* HandOut(const CMediaType& type) { return type.Clone(); }
};

namespace {

/// Whether a failed connection says no more than "not with this type".
bool IsPlainRefusal(HRESULT result)
{
    return result == VFW_E_TYPE_NOT_ACCEPTED || result == E_FAIL || result == E_INVALIDARG;
}

} // namespace

STDMETHODIMP_(ULONG) CBasePin::NonDelegatingAddRef()
{
    // The count is the filter's, so a peer that holds only this pin keeps the whole filter alive.
    return m_filter.AddRef();
}

STDMETHODIMP_(ULONG) CBasePin::NonDelegatingRelease()
{
    return m_filter.Release();
}

STDMETHODIMP CBasePin::Connect(IPin* receiver, const AM_MEDIA_TYPE* type)
try {
    RETURN_IF_NULL(receiver);
    RETURN_HR_IF(VFW_E_INVALID_DIRECTION, m_direction != PINDIR_OUTPUT);
    const AutoLock lock(m_filter.Lock());
    RETURN_IF_FAILED(CheckConnectable(*receiver));

    const CMediaType pattern = type ? CMediaType(*type) : CMediaType();
    // A null type has become the empty type, which is partial and matches every candidate. A type
    // with both major and format GUIDs is tried as it is, with no search for alternatives.
    if (!pattern.IsPartial())
        return ConnectWith(pattern, *receiver);

    MediaTypes candidates = OfferedTypes();
    // Own types come first and so win over the receiver's. Duplicates stay: own types A and B with
    // the receiver's B and C are tried as A, B, B, C.
    std::ranges::move(TypesOf(*receiver), std::back_inserter(candidates));
    return ConnectWithFirstOf(candidates, *receiver, pattern);
}
CATCH_RETURN()

HRESULT CBasePin::CheckConnectable(IPin& peer) const
{
    RETURN_HR_IF(VFW_E_ALREADY_CONNECTED, IsConnected());
    RETURN_HR_IF(VFW_E_NOT_STOPPED, !m_filter.IsStopped());
    return DirectionOf(peer) == m_direction ? VFW_E_INVALID_DIRECTION : S_OK;
}

HRESULT CBasePin::ConnectWithFirstOf(const MediaTypes& types, IPin& receiver, const CMediaType& pattern)
{
    HRESULT failure = VFW_E_NO_ACCEPTABLE_TYPES;
    for (const CMediaType& type : types) {
        if (!type.Matches(pattern))
            continue;
        const HRESULT result = ConnectWith(type, receiver);
        if (SUCCEEDED(result))
            return result;
        // Keeps the first failure that says more than a refusal: VFW_E_TYPE_NOT_ACCEPTED,
        // VFW_E_NO_TRANSPORT and E_OUTOFMEMORY in turn give VFW_E_NO_TRANSPORT.
        if (failure == VFW_E_NO_ACCEPTABLE_TYPES && !IsPlainRefusal(result))
            failure = result;
    }
    return failure;
}

HRESULT CBasePin::ConnectWith(const CMediaType& type, IPin& receiver)
{
    RETURN_HR_IF(VFW_E_TYPE_NOT_ACCEPTED, !Accepts(type));

    // The receiver may already ask this pin about the connection, or read through it.
    SetConnection(&receiver, type);
    HRESULT result = receiver.ReceiveConnection(this, &type);
    // Once the receiver has accepted, it holds a connection of its own and must be told to drop it
    // if this side's hook fails. If it refused, there is nothing to drop.
    if (SUCCEEDED(result) && FAILED(result = CompleteConnection()))
        receiver.Disconnect();
    if (FAILED(result))
        SetConnection({}, {});
    return result;
}

STDMETHODIMP CBasePin::ReceiveConnection(IPin* connector, const AM_MEDIA_TYPE* type)
try {
    RETURN_IF_NULL(connector, type);
    RETURN_HR_IF(VFW_E_INVALID_DIRECTION, m_direction != PINDIR_INPUT);
    const AutoLock lock(m_filter.Lock());
    RETURN_IF_FAILED(CheckConnectable(*connector));
    RETURN_HR_IF(VFW_E_TYPE_NOT_ACCEPTED, !Accepts(*type));

    SetConnection(connector, *type);
    const HRESULT result = CompleteConnection();
    if (FAILED(result))
        SetConnection({}, {});
    return result;
}
CATCH_RETURN()

HRESULT CBasePin::CompleteConnection()
try {
    // An exception from the hook turns into a failure code here, so that both callers still reach
    // the lines that take the connection back.
    return OnConnect();
}
CATCH_RETURN()

STDMETHODIMP CBasePin::Disconnect()
try {
    const AutoLock lock(m_filter.Lock());
    RETURN_HR_IF(VFW_E_NOT_STOPPED, !m_filter.IsStopped());
    // A second Disconnect is no error, and OnDisconnect does not run again.
    RETURN_HR_IF(S_FALSE, !IsConnected());
    SetConnection({}, {});
    OnDisconnect();
    return S_OK;
}
CATCH_RETURN()

STDMETHODIMP CBasePin::ConnectedTo(IPin** peer)
{
    RETURN_IF_FAILED(Peer().CopyTo(peer));
    return *peer ? S_OK : VFW_E_NOT_CONNECTED;
}

STDMETHODIMP CBasePin::ConnectionMediaType(AM_MEDIA_TYPE* type)
{
    // One lock covers both reads, so the type and the result belong together. Peer() and
    // IsConnected() would lock this non-recursive mutex again, hence the direct use of m_peer.
    const std::lock_guard lock(m_mutex);
    RETURN_IF_FAILED(m_type.CopyTo(type));
    return m_peer ? S_OK : VFW_E_NOT_CONNECTED;
}

STDMETHODIMP CBasePin::QueryPinInfo(PIN_INFO* info)
{
    RETURN_IF_NULL(info);
    info->dir = m_direction;
    CopyToField(info->achName, m_name);
    return ComPtr<IBaseFilter>(&m_filter).CopyTo(&info->pFilter);
}

STDMETHODIMP CBasePin::QueryDirection(PIN_DIRECTION* direction)
{
    RETURN_IF_NULL(direction);
    *direction = m_direction;
    return S_OK;
}

STDMETHODIMP CBasePin::QueryId(LPWSTR* id)
{
    return CopyToTaskMemory(m_name, id);
}

STDMETHODIMP CBasePin::QueryAccept(const AM_MEDIA_TYPE* type)
try {
    RETURN_IF_NULL(type);
    return Accepts(*type) ? S_OK : S_FALSE;
}
CATCH_RETURN()

STDMETHODIMP CBasePin::EnumMediaTypes(IEnumMediaTypes** types)
try {
    return Make<CEnumerator<IEnumMediaTypes, CMediaType>>(OfferedTypes()).CopyTo(types);
}
CATCH_RETURN()

bool CBasePin::Accepts(const CMediaType& type)
{
    // Equality includes the format block, so a type that differs in one format byte is turned
    // down. A pin that offers nothing accepts nothing.
    return std::ranges::count(OfferedTypes(), type) > 0;
}

ComPtr<IPin> CBasePin::Peer() const
{
    const std::lock_guard lock(m_mutex);
    return m_peer;
}

CMediaType CBasePin::Type() const
{
    const std::lock_guard lock(m_mutex);
    return m_type;
}

void CBasePin::SetType(CMediaType type)
{
    const std::lock_guard lock(m_mutex);
    m_type = std::move(type);
}

void CBasePin::SetConnection(ComPtr<IPin> peer, CMediaType type)
{
    // Swapped, so that the former peer is released outside the lock.
    const std::lock_guard lock(m_mutex);
    std::swap(m_peer, peer);
    m_type = std::move(type);
}
