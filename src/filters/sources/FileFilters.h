// The filters that read media files. None of them cares for the file's name: whichever class is asked, the content
// decides how it is read.
#pragma once

#include "filters/sources/Demuxer.h"
#include "filters/sources/FileLoader.h"

/// Offers the bytes of a file through IAsyncReader.
class CFileSource final : public LoadsFile<CBaseFilter> {
public:
    using LoadsFile::LoadsFile;

private:
    HRESULT OnLoad(const std::wstring& path) override;
};

/// Splits what it pulls from an IAsyncReader.
class CSplitter final : public CDemuxer {
public:
    CSplitter(REFCLSID clsid, IUnknown* outer);

private:
    class CInput;
};

/// Loads a file and splits it.
class CSplittingSource final : public LoadsFile<CDemuxer> {
public:
    using LoadsFile::LoadsFile;

private:
    HRESULT OnLoad(const std::wstring& path) override;
};
