/*
 * Joins the batch engine to the host's COM interfaces. Engine callbacks receive the events object
 * as their context and pass each event on to the host's sinks. Jobs come in as an object or as XML
 * text, and both paths meet in QueueDocument, which parses the text into an entry for the engine.
 * On the final release the events are silenced first, and closing the engine then leads to the
 * deletion.
 */
#include "Qelvo2/MediaConverter/Converter.h"

#include "Qelvo2/MediaConverter/HostText.h"
#include "Qelvo2/MediaConverter/Job.h"
#include "Qelvo2/MediaConverter/WarmUp.h"
#include "platform/support/Bstr.h"

namespace {

const CZAR9MediaConverterEvents& EventsOf(void* context)
{
    // The cast must name the exact type of the pointer registered in the constructor, since a void
    // pointer cannot adjust for base classes.
    return *static_cast<CZAR9MediaConverterEvents*>(context);
}

HRESULT WINAPI OnEngineStart(int32_t, void* context)
{
    return EventsOf(context).FireOnStart();
}

HRESULT WINAPI OnEngineProgress(BatchProgressInfoW info, void* context)
{
    return EventsOf(context).FireOnProgress(info);
}

HRESULT WINAPI OnEngineError(BatchErrorInfoW info, void* context)
{
    return EventsOf(context).FireOnError(info);
}

HRESULT WINAPI OnEngineStop(HRESULT result, void* context)
{
    return EventsOf(context).FireOnStop(result);
}

} // namespace

CZAR9MediaConverterImpl::CZAR9MediaConverterImpl(HRESULT* result) : m_engine(result)
{
    // m_events is declared before m_engine and so destroyed after it, which keeps this context
    // valid for as long as the engine exists.
    m_engine.SetErrorCallbackW(OnEngineError, &m_events);
    m_engine.SetStartCallback(OnEngineStart, &m_events);
    m_engine.SetFinishCallback(OnEngineStop, &m_events);
    m_engine.SetProgressCallbackW(OnEngineProgress, &m_events);
    WarmUpPropertyClasses();
}

/// This may happen inside an event. The worker then deletes the converter once it has left the engine.
void CZAR9MediaConverterImpl::FinalRelease()
{
    m_events.Silence();
    m_engine.Close([this] { delete this; });
}

STDMETHODIMP CZAR9MediaConverterImpl::NonDelegatingQueryInterface(REFIID iid, void** object)
{
    // The aggregated parts are asked through their non-delegating method, because the delegating
    // one would lead back to this object.
    if (iid == IID_IConnectionPointContainer)
        return m_events.NonDelegatingQueryInterface(iid, object);
    if (iid == IID_IZAR9ManagerComponentsLoader)
        return m_loader.NonDelegatingQueryInterface(iid, object);
    return CPublicObject::NonDelegatingQueryInterface(iid, object);
}

STDMETHODIMP CZAR9MediaConverterImpl::AddJob(IZAR9MediaConverterJob* job)
{
    RETURN_IF_NULL(job);
    Bstr xml;
    RETURN_IF_FAILED(job->GetXML(xml.Put()));

    // Stays null for a job that does not offer the intern interface. Such a job is queued from its
    // XML alone.
    void* ours = nullptr;
    if (const auto intern = TryQuery<IZAR9MediaConverterJobIntern>(job))
        RETURN_IF_FAILED(intern->GetJobObject(&ours));
    return QueueDocument(xml.Get(), static_cast<CZAR9MediaConverterJobImpl*>(ours));
}

HRESULT CZAR9MediaConverterImpl::QueueDocument(BSTR xml, const CJobDescription* job)
try {
    RETURN_IF_NULL(xml);
    std::unique_ptr<CQelvoBEJobEntry> entry;
    RETURN_IF_FAILED(ObjectFromXMLText(entry, Narrow(xml)));
    if (job)
        entry->CopyMediaComment(job->GetMediaComment());
    // The entry is still owned here and is destroyed on return.
    return m_engine.AddJob(entry.get());
}
CATCH_RETURN()

STDMETHODIMP CZAR9MediaConverterImpl::SetTag(BSTR tag)
try {
    RETURN_IF_NULL(tag);
    const AutoLock lock(m_tagLock);
    m_tag = tag;
    return E_NOTIMPL; // Hosts expect this code although the tag is stored.
}
CATCH_RETURN()

STDMETHODIMP CZAR9MediaConverterImpl::GetTag(BSTR* tag)
{
    const AutoLock lock(m_tagLock);
    // A tag that was never set is handed out as a null string.
    return m_tag ? CopyToBstr(*m_tag, tag) : HandOut(tag, nullptr);
}

STDMETHODIMP CZAR9MediaConverterImpl::GetState(LONG* state)
{
    return HandOut(state, m_engine.GetState() == BatchState::Running ? ZAR9_STATE_BUSY : ZAR9_STATE_IDLE);
}
