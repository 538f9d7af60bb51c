// The interfaces through which a host subscribes to events.
#pragma once

#include <zar9/posix/Objects.h>

// One subscription as IEnumConnections lists it. The receiver of the item owns a reference to pUnk
// and must release it.
struct CONNECTDATA {
    IUnknown* pUnk;
    DWORD dwCookie;
};

/// The slots that all COM enumerators share.
template <class Self, class Item>
struct EnumeratorSlots : IUnknown {
    // Returns S_FALSE when fewer than `count` items were left, so a loop that tests with SUCCEEDED
    // would not end. `fetched` may be null only when `count` is 1.
    virtual HRESULT Next(ULONG count, Item* items, ULONG* fetched) = 0;
    virtual HRESULT Skip(ULONG count) = 0;
    virtual HRESULT Reset() = 0;
    // Self is the derived interface, so the copy arrives with its own type. It keeps the current
    // position.
    virtual HRESULT Clone(Self** copy) = 0;
};

struct IConnectionPointContainer;

ZAR9_INTERFACE_ID(IEnumConnections, "{B196B287-BAB4-101A-B69C-00AA00341D07}")
struct IEnumConnections : EnumeratorSlots<IEnumConnections, CONNECTDATA> {};

ZAR9_INTERFACE_ID(IConnectionPoint, "{B196B286-BAB4-101A-B69C-00AA00341D07}")
struct IConnectionPoint : IUnknown {
    virtual HRESULT GetConnectionInterface(IID* iid) = 0;
    virtual HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) = 0;
    // The cookie is the only key to the subscription: keep it for Unadvise, which ends the
    // connection and drops the reference to the sink.
    virtual HRESULT Advise(IUnknown* sink, DWORD* cookie) = 0;
    virtual HRESULT Unadvise(DWORD cookie) = 0;
    virtual HRESULT EnumConnections(IEnumConnections** connections) = 0;
};

ZAR9_INTERFACE_ID(IEnumConnectionPoints, "{B196B285-BAB4-101A-B69C-00AA00341D07}")
struct IEnumConnectionPoints : EnumeratorSlots<IEnumConnectionPoints, IConnectionPoint*> {};

ZAR9_INTERFACE_ID(IConnectionPointContainer, "{B196B284-BAB4-101A-B69C-00AA00341D07}")
struct IConnectionPointContainer : IUnknown {
    virtual HRESULT EnumConnectionPoints(IEnumConnectionPoints** points) = 0;
    virtual HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) = 0;
};
