// The converter: a queue of jobs, a worker thread that converts them, and events that tell how it goes.
#pragma once

#include <zar9/Jobs.h>

inline constexpr CLSID CLSID_ZAR9MediaConverter = "{132513A3-83EE-4420-AEBC-D47580902FDE}"_guid;
inline constexpr GUID LIBID_ZAR9MediaConverter = "{1C128224-9259-4CA8-AB13-575E671ABDDB}"_guid;

/// The converter's one connection point. A sink implements IDispatch and is called by name on the worker thread:
///
///     OnStart()
///     OnProgress(LONG batchPermille, LONG jobPermille, LONG reserved, LONG jobIndex, LONG jobCount,
///                LONGLONG jobBytes, LONGLONG batchBytes, BSTR outputFile, BSTR sourceFile,
///                VARIANT_BOOL isMediaFile, VARIANT_BOOL isDvd, LONG pass, LONG passCount)
///     OnError(LONG code, BSTR text)
///     OnStop(LONG result)
///
/// The pass is -1 in a one-pass job. The result is S_FALSE after Stop, and S_OK even when some jobs have failed.
/// On Windows, ZAR9MediaConverter.tlb beside the server declares this as the dispinterface ZAR9MediaConverterEvents,
/// with the DISPIDs 1 to 4 in the order above.
inline constexpr IID DIID_ZAR9MediaConverterEvents = "{1C128224-9259-4CA8-AB13-575E671ABDDD}"_guid;

ZAR9_INTERFACE_ID(IZAR9MediaConverter, "{132513A3-83EE-4420-AEBC-D47580902FDD}")
struct IZAR9MediaConverter : IUnknown {
    /// Empties the queue; E_ACCESSDENIED during a run.
    virtual HRESULT STDMETHODCALLTYPE RemoveAllJobs() = 0;
    /// Analyses the job's source and queues a copy of the job, with its comments; E_ACCESSDENIED during a run, and
    /// E_ABORT where another thread called Stop meanwhile.
    virtual HRESULT STDMETHODCALLTYPE AddJob(IZAR9MediaConverterJob* job) = 0;
    /// The same for a job document, which holds no comments.
    virtual HRESULT STDMETHODCALLTYPE AddJobXML(BSTR xml) = 0;
    /// The number of queued jobs, 0 once a run has ended; E_FAIL for a null pointer.
    virtual HRESULT STDMETHODCALLTYPE GetJobCount(LONG* count) = 0;
    /// Stores a text for the host's own use. Returns E_NOTIMPL on success.
    virtual HRESULT STDMETHODCALLTYPE SetTag(BSTR tag) = 0;
    /// The text of SetTag, or null.
    virtual HRESULT STDMETHODCALLTYPE GetTag(BSTR* tag) = 0;
    /// Starts converting the queue and returns at once; E_INVALIDARG without jobs, E_ACCESSDENIED during a run.
    virtual HRESULT STDMETHODCALLTYPE Start() = 0;
    /// Tells a run to stop and does not wait for "OnStop", and gives up a job that another thread is queuing; S_FALSE
    /// when nothing runs or is being queued.
    virtual HRESULT STDMETHODCALLTYPE Stop() = 0;
    /// E_NOTIMPL.
    virtual HRESULT STDMETHODCALLTYPE Reserved() = 0;
};

enum ZAR9ConverterState : LONG { ZAR9_STATE_BUSY = 1, ZAR9_STATE_IDLE = 2 };

ZAR9_INTERFACE_ID(IZAR9MediaConverterState, "{1DD6F308-7187-476B-BC09-ABF11D7DFAA0}")
struct IZAR9MediaConverterState : IUnknown {
    /// A ZAR9ConverterState.
    virtual HRESULT STDMETHODCALLTYPE GetState(LONG* state) = 0;
    /// E_NOTIMPL; progress comes with "OnProgress".
    virtual HRESULT STDMETHODCALLTYPE GetProgress(LONG* batchPermille, LONG* jobPermille, LONG* reserved,
                                                  LONG* jobIndex, LONG* jobCount, LONGLONG* jobBytes,
                                                  LONGLONG* batchBytes, BSTR* outputFile, BSTR* sourceFile,
                                                  VARIANT_BOOL* isMediaFile, VARIANT_BOOL* isDvd, LONG* pass,
                                                  LONG* passCount) = 0;
};
