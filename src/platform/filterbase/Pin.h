#pragma once

#include "platform/filterbase/MediaType.h"

#include <mutex>
#include <string>

class CBaseFilter;

/// A pin that can agree on a media type and connect. By itself it carries no samples, which suits the two ends of an
/// IAsyncReader connection. A reference to a pin is a reference to its filter.
class CBasePin : public Implements<CUnknown, IPin> {
public:
    CBasePin(CBaseFilter& filter, PIN_DIRECTION direction, std::wstring name)
        : m_filter(filter), m_direction(direction), m_name(std::move(name))
    {}

    STDMETHODIMP_(ULONG) NonDelegatingAddRef() override;
    STDMETHODIMP_(ULONG) NonDelegatingRelease() override;

    STDMETHODIMP Connect(IPin* receiver, const AM_MEDIA_TYPE* type) override;
    STDMETHODIMP ReceiveConnection(IPin* connector, const AM_MEDIA_TYPE* type) override;
    STDMETHODIMP Disconnect() override;
    STDMETHODIMP ConnectedTo(IPin** peer) override;
    STDMETHODIMP ConnectionMediaType(AM_MEDIA_TYPE* type) override;
    STDMETHODIMP QueryPinInfo(PIN_INFO* info) override;
    STDMETHODIMP QueryDirection(PIN_DIRECTION* direction) override;
    STDMETHODIMP QueryId(LPWSTR* id) override;
    STDMETHODIMP QueryAccept(const AM_MEDIA_TYPE* type) override;
    STDMETHODIMP EnumMediaTypes(IEnumMediaTypes** types) override;
    STDMETHODIMP QueryInternalConnections(IPin**, ULONG*) override { return E_NOTIMPL; }
    STDMETHODIMP EndOfStream() override { return InputOnly(); }
    STDMETHODIMP BeginFlush() override { return InputOnly(); }
    STDMETHODIMP EndFlush() override { return InputOnly(); }
    STDMETHODIMP NewSegment(REFERENCE_TIME, REFERENCE_TIME, double) override { return S_OK; }

    CBaseFilter& Filter() const { return m_filter; }
    PIN_DIRECTION Direction() const { return m_direction; }
    const std::wstring& Name() const { return m_name; }

    // Safe on any thread.
    bool IsConnected() const { return bool(Peer()); }
    ComPtr<IPin> Peer() const;
    CMediaType Type() const;

    /// Records a change of format on a connection that exists.
    void SetType(CMediaType type);

    /// The types that the pin proposes, best first.
    virtual MediaTypes OfferedTypes() { return {}; }

    /// By default the offered types, and no others.
    virtual bool Accepts(const CMediaType& type);

protected:
    friend CBaseFilter;

    // The four hooks run under the filter's lock.

    /// Peer() and Type() are set. A failure undoes the connection, without a call of OnDisconnect.
    virtual HRESULT OnConnect() { return S_OK; }

    /// Peer() and Type() are empty again.
    virtual void OnDisconnect() {}

    /// Called on every pin, connected or not, before the filter's own OnStart and OnStop.
    virtual HRESULT OnStart() { return S_OK; }
    virtual void OnStop() {}

private:
    HRESULT InputOnly() const { return m_direction == PINDIR_INPUT ? S_OK : E_UNEXPECTED; }
    HRESULT CheckConnectable(IPin& peer) const;
    HRESULT ConnectWithFirstOf(const MediaTypes& types, IPin& receiver, const CMediaType& pattern);
    HRESULT ConnectWith(const CMediaType& type, IPin& receiver);
    HRESULT CompleteConnection();
    void SetConnection(ComPtr<IPin> peer, CMediaType type);

    CBaseFilter& m_filter;
    const PIN_DIRECTION m_direction;
    const std::wstring m_name;

    mutable std::mutex m_mutex; ///< Guards what follows.
    ComPtr<IPin> m_peer;
    CMediaType m_type;
};
