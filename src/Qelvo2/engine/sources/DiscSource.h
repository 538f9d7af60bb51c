#pragma once

#include "Qelvo2/engine/sources/BaseSource.h"

/// What the sources of DVDs and audio CDs share. The path may be that of the disc's folder.
class CDiscSource : public CQelvoBEBaseSource {
public:
    /// Refused once the source has been opened for a pass of two.
    HRESULT Open(const std::wstring& path, const StreamRequestList& requests, Pass mode, int32_t title,
                 int32_t chapter) final;

protected:
    using CQelvoBEBaseSource::CQelvoBEBaseSource;

    /// The disc's own part of Open.
    virtual HRESULT OpenDisc() = 0;

    /// Adds the disc's source filter and has it load the disc and select the job's title and chapter.
    /// `unsupported` is traced for a filter that cannot navigate.
    HRESULT AddDiscFilter(ComPtr<IBaseFilter>& filter, REFCLSID clsid, const char* unsupported);
};
