/*
 * Keeps COM connection points: a container owns one point per outgoing interface, and each point
 * holds its sinks in a map keyed by cookie, guarded by its own lock. Callers of GetConnections get
 * a copy of the list, so sinks can be called without holding that lock. A point has only a plain
 * pointer back to its container. The container's destructor clears that pointer, because a host
 * may keep the point for longer.
 */
#include "Qelvo2/MediaConverter/ConnectionPoints.h"

#include "Qelvo2/MediaConverter/PublicObject.h"
#include "platform/filterbase/Enumerator.h"

// Detach passes the held copy's reference on to the receiver of the CONNECTDATA, who must release
// it.
template <>
struct EnumeratedItem<CMCConnectionPoint::Connection> {
    static CONNECTDATA HandOut(CMCConnectionPoint::Connection held) { return {held.sink.Detach(), held.cookie}; }
};

using CMCCPEnumConnections = CEnumerator<IEnumConnections, CMCConnectionPoint::Connection>;
using CMCEnumCP = CEnumerator<IEnumConnectionPoints, ComPtr<IConnectionPoint>>;

std::vector<CMCConnectionPoint::Connection> CMCConnectionPoint::GetConnections() const
{
    const AutoLock lock(m_lock);
    std::vector<Connection> connections;
    for (const auto& [cookie, sink] : m_sinks)
        connections.push_back({sink, cookie});
    return connections;
}

void CMCConnectionPoint::ForgetContainer()
{
    const AutoLock lock(m_lock);
    m_container = nullptr;
}

STDMETHODIMP CMCConnectionPoint::GetConnectionInterface(IID* iid)
{
    return HandOut(iid, m_iid);
}

STDMETHODIMP CMCConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** container)
{
    RETURN_IF_FAILED(HandOut(container, nullptr));
    // ForgetContainer needs this same lock, so the container's destructor cannot finish while its
    // pointer is in use here.
    const AutoLock lock(m_lock);
    return m_container ? m_container->HandOutIfAlive(container) : E_UNEXPECTED;
}

STDMETHODIMP CMCConnectionPoint::Advise(IUnknown* sink, DWORD* cookie)
try {
    RETURN_IF_NULL(sink, cookie);
    const AutoLock lock(m_lock);
    m_sinks.emplace(m_nextCookie, sink);
    // The first sink gets cookie 1 and the next 2. Unadvise does not give a number back for reuse.
    return HandOut(cookie, m_nextCookie++);
}
CATCH_RETURN()

STDMETHODIMP CMCConnectionPoint::Unadvise(DWORD cookie)
{
    std::unique_lock lock(m_lock);
    // The extracted node keeps the sink alive until this method returns, which is after the
    // unlock. An unknown cookie yields an empty node and still S_OK.
    const auto removed = m_sinks.extract(cookie);
    lock.unlock(); // Releasing the sink may release the converter, which waits for a worker that needs this lock.
    return S_OK;
}

STDMETHODIMP CMCConnectionPoint::EnumConnections(IEnumConnections** connections)
try {
    return Make<CMCCPEnumConnections>(GetConnections()).CopyTo(connections);
}
CATCH_RETURN()

CMCCPContainer::~CMCCPContainer()
{
    for (const auto& point : m_points)
        point->ForgetContainer();
}

CMCConnectionPoint& CMCCPContainer::AddConnectionPoint(REFIID iid)
{
    return *m_points.emplace_back(Make<CMCConnectionPoint>(*this, iid));
}

HRESULT CMCCPContainer::HandOutIfAlive(IConnectionPointContainer** container)
{
    return m_object.TryAddRef() ? HandOut(container, this) : E_UNEXPECTED;
}

STDMETHODIMP CMCCPContainer::EnumConnectionPoints(IEnumConnectionPoints** points)
try {
    return Make<CMCEnumCP>(CMCEnumCP::Items(m_points.begin(), m_points.end())).CopyTo(points);
}
CATCH_RETURN()

STDMETHODIMP CMCCPContainer::FindConnectionPoint(REFIID iid, IConnectionPoint** point)
{
    RETURN_IF_FAILED(HandOut(point, nullptr));
    const auto found = std::ranges::find(m_points, iid, &CMCConnectionPoint::GetIid);
    return found != m_points.end() ? found->CopyTo(point) : CONNECT_E_NOCONNECTION;
}
