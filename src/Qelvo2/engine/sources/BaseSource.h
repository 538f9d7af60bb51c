#pragma once

#include "Qelvo2/engine/graph/BaseObject.h"
#include "Qelvo2/engine/graph/Connections.h"
#include "Qelvo2/engine/graph/Pass.h"
#include "Qelvo2/engine/graph/StreamRequest.h"

class CZAR9BE1SourceBaseStream;
class CZAR9DSBCDecodersManager;

/// The source has fewer audio streams than the job asks for.
inline constexpr HRESULT kNotAllAudioStreamsFound = HRESULT(0xE0000064);

/// The reading end of a conversion: puts the filters that read the job's source into the graph and turns each requested
/// stream into an output connection. The filters stay in the graph when the source goes.
class CQelvoBEBaseSource : public CZAR9DSBaseObject {
public:
    ~CQelvoBEBaseSource() override;

    /// What media detection found, to be given before Open.
    void SetFilterClsids(REFGUID kind, REFCLSID fileSource, REFCLSID splitter, REFCLSID extraSplitter);

    /// A first pass gets video only. `title` counts from 0; a `chapter` of -1 is the whole title.
    virtual HRESULT Open(const std::wstring& path, const StreamRequestList& requests, Pass mode, int32_t title,
                         int32_t chapter);
    /// Takes the place of Open in a second pass, and adds the audio streams to the output connections.
    virtual HRESULT PrepareNextPass() = 0;
    /// Forgets what was opened, except for the output connections.
    void Reset();

    /// Seeks the graph or, failing that, the splitter's pins. S_FALSE when nothing went where it was told.
    HRESULT SetPositions(int64_t start, int64_t stop);

    Pass GetMode() const;
    /// As it was given to Open.
    std::wstring GetPath() const;
    const GUID& GetKind() const { return m_kind; }
    IZAR9Connection& GetOutputConnections() { return m_connections; }

protected:
    CQelvoBEBaseSource(const wchar_t* name, CZAR9DSBaseObject* parent, CZAR9DSBCDecodersManager& decoders);

    /// The streams of the pass that Open was called for.
    HRESULT CreateStreamsOfPass();
    /// Each gives S_FALSE when no such stream is requested, and opens the file if nothing has yet.
    HRESULT CreateVideoStreams();
    HRESULT CreateAudioStreams();
    virtual HRESULT CreateSubpictureStreams() { return S_FALSE; }

    bool HasFilterClsids() const;
    HRESULT AddLoadedFilter(ComPtr<IBaseFilter>& filter, REFCLSID clsid, const std::wstring& path);
    /// Adds a filter behind another, and makes it the stream filter.
    HRESULT AppendStreamFilter(IBaseFilter* upstream, REFCLSID clsid);

    using StreamList = std::vector<std::unique_ptr<CZAR9BE1SourceBaseStream>>;

    mutable CriticalSection m_lock;
    StreamRequestList m_requests;
    std::wstring m_path;
    Pass m_mode = Pass::Single; ///< Pass::Second once the streams of a first pass are built.
    int32_t m_title = -1;
    int32_t m_chapter = -1;

    CLSID m_fileSourceClsid{};
    CLSID m_splitterClsid{};
    ComPtr<IBaseFilter> m_fileSource;
    ComPtr<IBaseFilter> m_streamFilter; ///< The one whose output pins carry the streams.
    StreamList m_videoStreams;

private:
    HRESULT OpenFile();
    HRESULT OpenWithDemultiplexer(REFCLSID clsid);
    HRESULT AppendExtraSplitter(REFCLSID clsid);
    HRESULT AddStream(StreamList& streams, std::unique_ptr<CZAR9BE1SourceBaseStream> stream, IPin* pin,
                      const StreamRequest& request);

    CZAR9DSBCDecodersManager& m_decoders;
    GUID m_kind{};
    CLSID m_extraSplitterClsid{};
    ComPtr<IBaseFilter> m_upstreamSplitter; ///< The one before an extra splitter.
    StreamList m_audioStreams;
    CZAR9ConnectonImpl m_connections;
};
