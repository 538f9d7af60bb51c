#pragma once

#include "filters/core/SizeLimit.h"
#include "filters/muxers/MuxerInput.h"
#include "filters/muxers/Output.h"
#include "filters/muxers/Renderer.h"

enum class Inputs { One, Many, ManyOnOwnThreads };

/// A filter that writes its inputs into a file, which is in place when it reports completion or has been stopped.
/// After an abort of the graph, or a stop before any data, there is none. Settings belong under Lock(), which is held
/// during the calls that a derived class answers.
class CMuxer : public Implements<CRenderer, IFileSinkFilter2> {
public:
    CMuxer(REFCLSID clsid, IUnknown* outer, Inputs inputs = Inputs::Many);

    STDMETHODIMP SetFileName(LPCOLESTR path, const AM_MEDIA_TYPE*) override;
    STDMETHODIMP GetCurFile(LPOLESTR* path, AM_MEDIA_TYPE* type) override;
    /// An older file is always replaced.
    STDMETHODIMP SetMode(DWORD flags) override { return Store(m_mode, flags); }
    STDMETHODIMP GetMode(DWORD* flags) override;

protected:
    virtual const OutputFormat& ChooseFormat(const std::vector<AVCodecID>& codecs) const = 0;
    /// How the muxer encodes its n-th uncompressed input of that kind; nothing to write it as it is.
    virtual std::optional<EncoderSetup> EncodingFor(const RawStream&, size_t) const { return std::nullopt; }
    /// Whether it takes any stream and writes no file.
    virtual bool Discards() const { return false; }

    bool HasFileName() const { return !m_path.empty(); }
    int64_t BytesWritten() const { return m_bytesWritten; }
    /// From any thread: takes no more input in this run.
    void RefuseInput() { m_refusesInput = true; }

    // The bodies of COM methods.
    HRESULT StoreSizeLimit(int64_t bytes);
    HRESULT StoreTag(const char* name, const char* value);
    HRESULT StoreChapter(int64_t start);

private:
    friend CMuxerInput;

    HRESULT OnStart() override;
    HRESULT OnStop() override;
    HRESULT OnInputFlushed();

    void KeepSpareInput();
    std::vector<CMuxerInput*> ConnectedInputs() const;
    HRESULT MakePlan(OutputPlan& plan);
    HRESULT Take(size_t stream, Unit unit);
    HRESULT Discard(const Unit& unit);
    HRESULT Write(size_t stream, Unit unit);
    bool WasAborted() const;

    const Inputs m_inputs;
    std::wstring m_path;
    DWORD m_mode = 0;
    SizeLimit m_sizeLimit;
    Dictionary m_tags;
    std::set<int64_t> m_chapters;

    std::atomic<int64_t> m_bytesWritten = 0;
    std::atomic<bool> m_refusesInput = false;
    std::atomic<bool> m_discards = false;

    std::mutex m_outputMutex;
    std::unique_ptr<Output> m_output; ///< Null before the start, and after the end or a failure.
};
