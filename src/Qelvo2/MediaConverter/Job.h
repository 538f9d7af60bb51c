/*
 * Declares the job object whose file calls take destination, source and times together. The public
 * methods forward to two private workers, except SetProfile, which replaces the profile that those
 * workers read.
 */
#pragma once

#include "Qelvo2/MediaConverter/JobBase.h"

class CZAR9MediaConverterJobImpl : public CJobObjectBase<IZAR9MediaConverterJob, IZAR9MediaConverterJobIntern> {
public:
    STDMETHODIMP SetFiles(BSTR destination, BSTR source, double start, double stop) override;
    STDMETHODIMP SetFilesDVD(BSTR destination, BSTR source, LONG title, double start, double stop) override;
    STDMETHODIMP SetFilesAudioCD(BSTR destination, BSTR source, LONG track, double start, double stop) override;
    STDMETHODIMP AddVideoStream(LONG streamId, BOOL directStream) override;
    STDMETHODIMP AddAudioStream(LONG streamId, BOOL directStream) override;
    STDMETHODIMP AddSubpictureStream(LONG streamId, LONG) override;
    STDMETHODIMP SetProfile(BSTR pathOrXml) override;

private:
    /* `number` is a DVD title or a CD track; SetFiles passes 0, as a plain file has neither. */
    HRESULT SetFilesOfKind(REFGUID kind, BSTR destination, BSTR source, LONG number, double start, double stop);
    HRESULT AddStreamOfKind(StreamKind kind, LONG streamId, bool direct);
};
