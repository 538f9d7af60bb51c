#pragma once

#include "platform/filterbase/Filter.h"
#include "platform/support/Bstr.h"

#include <mutex>

/// IFileSourceFilter for a filter that loads one file in its life.
template <class Base>
class LoadsFile : public Implements<Base, IFileSourceFilter> {
public:
    using Implements<Base, IFileSourceFilter>::Implements;

    STDMETHODIMP Load(LPCOLESTR path, const AM_MEDIA_TYPE*) override
    try {
        RETURN_IF_NULL(path);
        const AutoLock lock(this->Lock());
        RETURN_HR_IF(E_UNEXPECTED, !m_path.empty());
        RETURN_HR_IF(VFW_E_NOT_STOPPED, !this->IsStopped());
        RETURN_IF_FAILED(OnLoad(path));
        const std::lock_guard pathLock(m_pathMutex);
        m_path = path;
        return S_OK;
    }
    CATCH_RETURN()

    STDMETHODIMP GetCurFile(LPOLESTR* path, AM_MEDIA_TYPE* type) override
    {
        RETURN_IF_NULL(path);
        // Not under the filter's lock: a muxer asks for the name while it starts, holding its own.
        const std::lock_guard pathLock(m_pathMutex);
        *path = nullptr;
        RETURN_HR_IF(E_FAIL, m_path.empty());
        if (type)
            RETURN_IF_FAILED(CMediaType(MEDIATYPE_Stream, MEDIASUBTYPE_None).CopyTo(type));
        return CopyToTaskMemory(m_path, path);
    }

protected:
    /// Runs under the filter's lock, and adds the output pins.
    virtual HRESULT OnLoad(const std::wstring& path) = 0;

private:
    std::mutex m_pathMutex;
    std::wstring m_path;
};
