#pragma once

#include "Qelvo2/writers/BaseWriter.h"

class CQelvoBaseAudioRenderer;
class CQelvoBaseVideoRenderer;

/// Shows the decoded streams in place of writing a file.
class CZAR9BE1WriterPreview final : public CQelvoBEBaseWriter {
public:
    /// The renderers outlive the writer. Streams of a kind whose renderer is null stay unconnected.
    CZAR9BE1WriterPreview(CZAR9DSBaseObject* parent, HRESULT* result, CQelvoBaseAudioRenderer* audioRenderer,
                          CQelvoBaseVideoRenderer* videoRenderer);

    HRESULT Create(const CPSDOM*) override { return S_OK; }
    HRESULT Connect(const IZAR9Connection* connections, Pass pass) override;
    HRESULT SetOutputFile(const wchar_t*, DWORD) override { return S_OK; }
    HRESULT Validate() override { return S_OK; }
    HRESULT Finish() override { return S_OK; }
    HRESULT Abort() override { return S_FALSE; }

private:
    HRESULT RenderVideo(const IZAR9Connection& connections, Pass pass);
    void RenderAudio(const IZAR9Connection& connections);

    CQelvoBaseAudioRenderer* const m_audioRenderer;
    CQelvoBaseVideoRenderer* const m_videoRenderer;
};
