/*
 * Declares the job object that is filled step by step, with source, destination, range, profile
 * and streams set by separate calls. The source calls differ only in kind and number, and the
 * stream calls in StreamKind, so private methods hold the shared work. SetSource and
 * AddStreamOfKind take the lock themselves, while NameDestination and GetSegment count on their
 * callers for it.
 */
#pragma once

#include "Qelvo2/MediaConverter/JobBase.h"

class CZAR9MediaConverterJob2Impl : public CJobObjectBase<IZAR9MediaConverterJob2, IZAR9MediaConverterJob2Intern> {
public:
    using Processor = IZAR9MediaConverterProcessorJob;

    STDMETHODIMP SetSourceFile(BSTR path) override { return SetSource(GUID_NULL, path, 0); }
    STDMETHODIMP SetSourceDVD(BSTR path, LONG title) override { return SetSource(kSourceKindDVD, path, title); }
    STDMETHODIMP SetSourceAudioCD(BSTR path, LONG track) override { return SetSource(kSourceKindAudioCD, path, track); }
    STDMETHODIMP GetSource(BSTR* path, LONG* kind, LONG* title) override;
    STDMETHODIMP SetDestinationFile(BSTR path) override;
    STDMETHODIMP GetDestinationFile(BSTR* path) override;
    STDMETHODIMP SetTimeRange(double start, double stop) override;
    STDMETHODIMP GetTimeRange(double* start, double* stop) override;
    /* `stream` is an ID when `byId` is set, otherwise an index. */
    STDMETHODIMP AddVideoStream(LONG stream, BOOL byId, LONG mode, Processor* processor) override;
    STDMETHODIMP AddAudioStream(LONG stream, BOOL byId, LONG mode, Processor* processor) override;
    STDMETHODIMP AddSubpictureStream(LONG stream, BOOL byId, LONG mode, Processor* processor) override;
    STDMETHODIMP SetProfile(BSTR pathOrXml) override;
    STDMETHODIMP GetProfileInfo(BSTR* name, BSTR* description) override;
    STDMETHODIMP SaveXML(BSTR path) override;

private:
    HRESULT SetSource(REFGUID kind, BSTR path, LONG number);
    HRESULT NameDestination(std::wstring path);
    HRESULT AddStreamOfKind(StreamKind kind, LONG number, BOOL byId, LONG mode, Processor* processor);
    CQelvoBESourceSegment* GetSegment() const;
};
