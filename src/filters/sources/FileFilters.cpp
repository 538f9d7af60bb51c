/*
 * Opens the bytes of a file or of an upstream reader, and either offers them on a pin or gives
 * them to the demuxer as a container. The splitter's container follows its connection: connecting
 * the input opens it and disconnecting drops it.
 */
#include "filters/sources/FileFilters.h"

#include "filters/sources/ReaderPin.h"

HRESULT CFileSource::OnLoad(const std::wstring& path)
{
    ByteSourcePtr bytes;
    RETURN_IF_FAILED(OpenFileBytes(path, bytes));
    AddPin<CReaderPin>(*this, MEDIASUBTYPE_None, std::move(bytes));
    return S_OK;
}

class CSplitter::CInput final : public CBasePin {
public:
    explicit CInput(CSplitter& splitter) : CBasePin(splitter, PINDIR_INPUT, L"Input"), m_splitter(splitter) {}

    // Only the major type is judged here; whether the content can be read shows when OnConnect
    // opens it.
    bool Accepts(const CMediaType& type) override { return type.majortype == MEDIATYPE_Stream; }

private:
    HRESULT OnConnect() override
    {
        ByteSourcePtr bytes;
        RETURN_IF_FAILED(OpenReaderBytes(Peer().TryAs<IAsyncReader>(), bytes));
        return m_splitter.OpenContainer(std::move(bytes));
    }

    void OnDisconnect() override { m_splitter.SetContainer(nullptr); }

    CSplitter& m_splitter;
};

CSplitter::CSplitter(REFCLSID clsid, IUnknown* outer) : CDemuxer(clsid, outer)
{
    AddPin<CInput>(*this);
}

HRESULT CSplittingSource::OnLoad(const std::wstring& path)
{
    ByteSourcePtr bytes;
    RETURN_IF_FAILED(OpenFileBytes(path, bytes));
    return OpenContainer(std::move(bytes));
}
