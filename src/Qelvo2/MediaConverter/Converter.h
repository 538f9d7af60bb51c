#pragma once

#include "Qelvo2/MediaConverter/Events.h"
#include "Qelvo2/MediaConverter/PublicObject.h"
#include "Qelvo2/components/ComponentsLoader.h"
#include "Qelvo2/engine/batch/BatchEncoder.h"

#include <zar9/Converter.h>

#include <optional>

class CJobDescription;

/// The engine behind its public interfaces, with the events and the components loader aggregated.
class CZAR9MediaConverterImpl : public CPublicObject<IZAR9MediaConverter, IZAR9MediaConverterState> {
public:
    /// `result` receives the failure when the engine gets no filter graph.
    explicit CZAR9MediaConverterImpl(HRESULT* result);

    STDMETHODIMP NonDelegatingQueryInterface(REFIID iid, void** object) override;

    STDMETHODIMP RemoveAllJobs() override { return m_engine.ClearJobs(); }
    STDMETHODIMP AddJob(IZAR9MediaConverterJob* job) override;
    STDMETHODIMP AddJobXML(BSTR xml) override { return QueueDocument(xml, nullptr); }
    STDMETHODIMP GetJobCount(LONG* count) override { return count ? HandOut(count, m_engine.GetJobCount()) : E_FAIL; }
    STDMETHODIMP SetTag(BSTR tag) override;
    STDMETHODIMP GetTag(BSTR* tag) override;
    STDMETHODIMP Start() override { return m_engine.Start(); }
    STDMETHODIMP Stop() override { return m_engine.Stop(); }
    STDMETHODIMP Reserved() override { return m_engine.Reserved(); }

    STDMETHODIMP GetState(LONG* state) override;
    STDMETHODIMP GetProgress(LONG*, LONG*, LONG*, LONG*, LONG*, LONGLONG*, LONGLONG*, BSTR*, BSTR*, VARIANT_BOOL*,
                             VARIANT_BOOL*, LONG*, LONG*) override
    {
        return E_NOTIMPL;
    }

private:
    void FinalRelease() override;
    /// `job` is the object of ours that wrote the document, if one did.
    HRESULT QueueDocument(BSTR xml, const CJobDescription* job);

    CZAR9MediaConverterEvents m_events{*this};
    CZAR9ManagerComponentsLoader m_loader{GetOwner()};
    CQelvoBatchEncoder m_engine;

    CriticalSection m_tagLock;
    std::optional<std::wstring> m_tag;
};
