#pragma once

#include "Qelvo2/components/MCUnknown.h"
#include "platform/support/Lock.h"

#include <map>
#include <vector>

class CMCCPContainer;

/// The sinks of one outgoing interface. It counts its own references, so a host may keep it beyond its container.
class CMCConnectionPoint : public Implements<CMCUnknown, IConnectionPoint> {
public:
    struct Connection {
        ComPtr<IUnknown> sink;
        DWORD cookie;
    };

    CMCConnectionPoint(CMCCPContainer& container, REFIID iid) : m_container(&container), m_iid(iid) {}

    REFIID GetIid() const { return m_iid; }
    /// A snapshot, in the order of advising.
    std::vector<Connection> GetConnections() const;
    void ForgetContainer();

    STDMETHODIMP GetConnectionInterface(IID* iid) override;
    STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer** container) override;
    STDMETHODIMP Advise(IUnknown* sink, DWORD* cookie) override;
    STDMETHODIMP Unadvise(DWORD cookie) override;
    STDMETHODIMP EnumConnections(IEnumConnections** connections) override;

private:
    mutable CriticalSection m_lock;
    CMCCPContainer* m_container;
    const IID m_iid;
    DWORD m_nextCookie = 1;
    std::map<DWORD, ComPtr<IUnknown>> m_sinks;
};

/// The connection points of the object that it is a member of.
class CMCCPContainer : public Implements<CMCUnknown, IConnectionPointContainer> {
public:
    explicit CMCCPContainer(CUnknown& object) : Implements(object.GetOwner()), m_object(object) {}
    ~CMCCPContainer() override;

    /// Only while the object is being constructed.
    CMCConnectionPoint& AddConnectionPoint(REFIID iid);
    /// E_UNEXPECTED once the object's last reference is gone.
    HRESULT HandOutIfAlive(IConnectionPointContainer** container);

    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints** points) override;
    STDMETHODIMP FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;

private:
    CUnknown& m_object;
    std::vector<ComPtr<CMCConnectionPoint>> m_points;
};
