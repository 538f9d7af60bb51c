/*
 * Declares the graph object that applications control: it adds state, seeking and events to the
 * graph building of CGraphBuilder. Seeking passes through SeeksThrough to the renderers that
 * SeekTargets names. State changes go through Enter and SetState, which keep m_state and m_events
 * in step.
 */
#pragma once

#include "platform/filterbase/Seeking.h"
#include "platform/posix/graph/GraphBuilder.h"
#include "platform/posix/graph/GraphEvents.h"

/// The filter graph manager. It has no clock, so streams run as fast as their filters allow, and it does not wait
/// for data when it pauses.
class CFilterGraph : public Implements<SeeksThrough<CGraphBuilder>, IMediaFilter, IMediaControl, IMediaPosition,
                                       IMediaEventEx, IMediaEventSink> {
public:
    using Implements::Implements;
    ~CFilterGraph() override;

    STDMETHODIMP GetClassID(CLSID* clsid) override { return Answer(clsid, CLSID_FilterGraph); }
    STDMETHODIMP Stop() override;
    STDMETHODIMP Pause() override;
    STDMETHODIMP Run() override;
    STDMETHODIMP Run(REFERENCE_TIME) override { return Run(); }
    // Ignores the timeout and answers at once, without m_changing; during a change this is already
    // the new state.
    STDMETHODIMP GetState(DWORD, FILTER_STATE* state) override { return Answer(state, m_state); }
    STDMETHODIMP GetState(LONG, OAFilterState* state) override { return Answer(state, m_state); }
    // Removing the clock succeeds because there is none; setting one is refused.
    STDMETHODIMP SetSyncSource(IReferenceClock* clock) override { return clock ? E_NOTIMPL : S_OK; }
    STDMETHODIMP GetSyncSource(IReferenceClock** clock) override { return Answer(clock, nullptr); }

    STDMETHODIMP SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG* stop, DWORD stopFlags) override;
    STDMETHODIMP get_Duration(REFTIME* duration) override;

    STDMETHODIMP Notify(LONG code, LONG_PTR first, LONG_PTR second) override;
    STDMETHODIMP GetEvent(LONG* code, LONG_PTR* first, LONG_PTR* second, LONG timeout) override;
    STDMETHODIMP WaitForCompletion(LONG timeout, LONG* code) override;
    STDMETHODIMP FreeEventParams(LONG, LONG_PTR, LONG_PTR) override { return S_OK; }

private:
    SeekTargetList SeekTargets() override;

    // Those that must finish before the stream is complete, and through which seeks are made.
    FilterList ConnectedRenderers() const;
    void ExpectCompletion();
    HRESULT Enter(FILTER_STATE state);
    void SetState(FILTER_STATE state);

    // Atomic because GetState reads it without a lock; writers hold m_changing.
    std::atomic<FILTER_STATE> m_state = State_Stopped;
    GraphEvents m_events;
};
