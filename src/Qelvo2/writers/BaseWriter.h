#pragma once

#include "Qelvo2/engine/graph/Connections.h"
#include "Qelvo2/engine/graph/Pass.h"
#include "Qelvo2/writers/WriterStage.h"

#include <mutex>

class CPSDOM;
class CQelvoBEBaseAudioStream;
class CQelvoBEBaseVideoStream;
class CQelvoBECmFileFormatSettings;
class CQelvoBEDestStream;
class CQelvoBEJobEntry;
enum class Container : int32_t;

/// The output end of one job: the container's muxer, which writes the file, and an encoder chain for each stream.
///
/// The engine calls Create, SetChapters, SetMetadata, AddDestStream for each stream, SetOutputFile and Validate, then
/// Connect for each pass, and Finish at the end. All of that happens on its worker; only Abort comes from elsewhere.
class CQelvoBEBaseWriter : public CWriterStage {
public:
    ~CQelvoBEBaseWriter() override;

    /// Drops the settings and the encoder chains. The muxer and the names stay.
    virtual void Reset();
    /// S_FALSE for a stream without settings, which gets no chain.
    virtual HRESULT AddDestStream(const CQelvoBEDestStream* stream);
    /// Keeps a copy of the file-format settings. Each writer goes on to add its muxer.
    virtual HRESULT Create(const CPSDOM* settings);
    /// Builds the graph from the given pins to the muxer; in a first or analysis pass, to a renderer that stands in
    /// for it. S_FALSE once the muxer is connected.
    virtual HRESULT Connect(const IZAR9Connection* connections, Pass pass);

    virtual HRESULT PrepareJob(const CQelvoBEJobEntry*) { return S_FALSE; }
    virtual HRESULT SetChapters(const CQelvoBEJobEntry*) { return S_FALSE; }
    virtual HRESULT SetMetadata(const CQelvoBEJobEntry*) { return S_FALSE; }

    /// Names the muxer's file as MakeOutputName does. `sinkMode` is for IFileSinkFilter2::SetMode.
    virtual HRESULT SetOutputFile(const wchar_t* path, DWORD sinkMode);
    virtual HRESULT GetOutputFile(std::wstring& name);

    /// Below 1 when the muxer does not tell.
    virtual int64_t GetBytesWritten() { return 0; }
    virtual int64_t GetMuxerStatistic() { return 0; }
    /// Those of the filter at the end of the graph. Either may be null.
    virtual HRESULT GetPositions(LONGLONG* current, LONGLONG* duration);

    virtual HRESULT Finish() { return S_FALSE; }
    /// S_OK when the container can hold the streams; anything else is a refusal.
    virtual HRESULT Validate() { return S_FALSE; }

    /// Where the statistics of a first pass go. S_FALSE when the text is too short to be used.
    virtual HRESULT SetOutputFolder(const wchar_t* folder);
    virtual HRESULT OnGraphRunning(const CQelvoBEJobEntry* job, uint32_t sourceIndex, uint32_t segmentIndex,
                                   int32_t flag);
    virtual HRESULT SetTimeRange(int64_t start, int64_t stop);
    /// Aligns a frame size for the encoders. With `keepAspect` the height first follows from the width and the given
    /// display aspect, or else the pin's. `changed` tells whether the size differs from the pin's.
    virtual HRESULT CalcOutputFrameSize(int32_t& width, int32_t& height, IPin* source, bool& changed, bool keepAspect,
                                        int64_t aspectX, int64_t aspectY);
    /// A splitting size less the room that a muxer needs to end its file; 0 is no limit.
    virtual int64_t GetSizeLimitBytes(int64_t megabytes) const;

    /// Any thread may call this, also while the worker is inside another operation.
    virtual HRESULT Abort() { return E_NOTIMPL; }
    virtual HRESULT SetPositions(int64_t start, int64_t stop);

    /// After Create: the file that SetOutputFile would name, which has the container's extension where that is fixed.
    /// The muxer learns nothing of it.
    HRESULT MakeOutputName(const wchar_t* path, std::wstring& name) const;

protected:
    CQelvoBEBaseWriter(std::wstring name, CZAR9DSBaseObject* parent, HRESULT* result, std::wstring extension = {});

    /// The bytes of a muxer that does not count them.
    static constexpr int64_t kNotAvailable = -1;

    /// The base's Create, then the muxer. A failure resets the writer.
    HRESULT CreateWithMuxer(const CPSDOM* settings, REFGUID component, const wchar_t* name);
    /// Safe from any thread.
    ComPtr<IBaseFilter> Muxer() const;
    /// For the muxers that have IZAR9FileSizeLimit.
    HRESULT SetSizeLimit();
    /// For Validate: E_POINTER without a muxer, E_FAIL unless the streams fit.
    HRESULT ValidateThat(bool streamsFit) const;

    // From the settings that Create has kept.
    Container GetContainer() const;
    int64_t SizeLimit() const;

    /// Where the muxer does not, Windows Media audio settings are refused, since the chain would hand on PCM.
    virtual bool MuxerEncodesWindowsMediaAudio() const { return false; }
    /// Lets a writer refuse a pass, also one that finds it connected.
    virtual HRESULT CheckPass(Pass) const { return S_OK; }
    /// The part of Connect that follows its checks; runs under the lock.
    virtual HRESULT ConnectStreams(const IZAR9Connection& connections, Pass pass);
    /// The last step of a single pass. `sourceType` is what the chain was fed with.
    virtual HRESULT ConnectVideoToMuxer(IPin* output, IPin* muxerPin, const CQVMediaType& sourceType);
    static bool HasAudioPin(const IZAR9Connection& connections);
    /// Streams for which the source has no pin stay unconnected.
    HRESULT ConnectAudioStreams(const IZAR9Connection& connections, uint32_t firstMuxerInput);

    std::unique_ptr<CQelvoBECmFileFormatSettings> m_settings;
    std::vector<std::unique_ptr<CQelvoBEBaseVideoStream>> m_videoStreams;
    std::vector<std::unique_ptr<CQelvoBEBaseAudioStream>> m_audioStreams;
    std::wstring m_extension; ///< With its dot. Without one of some length, the job's file name is used as it is.
    bool m_connected = false;

private:
    static constexpr int64_t kUnsetTime = -1;

    struct SourcePin {
        ComPtr<IPin> pin;
        CQVMediaType type;
    };

    template <class Stream, class... Arguments>
    HRESULT AddStream(std::vector<std::unique_ptr<Stream>>& streams, const CPSDOM& settings, Arguments... arguments);
    /// Chooses the encoder of every stream again, video before audio; the first failure is traced and returned.
    HRESULT SelectEncoders();
    bool IsAnalysisPass() const;
    ComPtr<IBaseFilter> EndFilter() const { return m_renderer ? m_renderer : Muxer(); }

    HRESULT ConnectVideo(CQelvoBEBaseVideoStream& stream, const SourcePin& source, Pass pass);
    HRESULT ConnectAnalysisPass(const SourcePin& source);
    HRESULT ConnectSinglePass(CQelvoBEBaseVideoStream& stream, const SourcePin& source);
    HRESULT ConnectFirstPass(CQelvoBEBaseVideoStream& stream, const SourcePin& source);
    HRESULT ConnectSecondPass(CQelvoBEBaseVideoStream& stream);
    HRESULT ConnectAudioStream(CQelvoBEBaseAudioStream& stream, const SourcePin& source, uint32_t muxerInput);
    HRESULT ReplaceMuxerByRenderer();

    mutable std::mutex m_muxerLock; ///< Lets Abort reach the muxer without waiting for a Connect.
    ComPtr<IBaseFilter> m_muxer;
    ComPtr<IBaseFilter> m_renderer;
    ComPtr<IMediaSeeking> m_seeking;
    std::wstring m_outputName;
    std::wstring m_workFolder;
    int64_t m_startTime = kUnsetTime;
    int64_t m_stopTime = kUnsetTime;
};
