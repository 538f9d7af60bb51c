// How a writer joins its streams to the muxer.
#include "Qelvo2/writers/BaseWriter.h"

#include "Qelvo2/components/ComponentIds.h"
#include "Qelvo2/engine/graph/Pins.h"
#include "Qelvo2/writers/AudioStream.h"
#include "Qelvo2/writers/VideoStream.h"

// A null argument, a missing muxer, a Validate result other than S_OK (S_FALSE included) and a
// rejected pass each return before ConnectStreams runs. Validate overrides take m_lock again on
// the same thread, so the lock must allow re-entry.
HRESULT CQelvoBEBaseWriter::Connect(const IZAR9Connection* connections, Pass pass)
{
    const AutoLock lock(m_lock);
    RETURN_IF_NULL(Muxer(), connections);
    RETURN_HR_IF(E_INVALIDARG, Validate() != S_OK);
    RETURN_IF_FAILED(CheckPass(pass));
    // After a first pass m_connected is still false, so the call for the second pass gets beyond
    // this line. Once a pass has ended in the muxer, a repeated call stops here with S_FALSE.
    RETURN_HR_IF(S_FALSE, m_connected);
    RETURN_IF_FAILED_TRACED(ConnectStreams(*connections, pass));

    // A pass that ends in the renderer leaves the muxer to the next.
    m_connected = !m_renderer;
    return S_OK;
}

HRESULT CQelvoBEBaseWriter::ConnectStreams(const IZAR9Connection& connections, Pass pass)
{
    // Muxer inputs are given out by position: video takes input 0 and audio starts at 1, but with
    // no video stream or no video source audio starts at 0.
    if (m_videoStreams.empty() || connections.GetCount(MEDIATYPE_Video) == 0)
        return ConnectAudioStreams(connections, 0);

    SourcePin source;
    RETURN_IF_FAILED(connections.GetConnection(source.pin, source.type, nullptr, MEDIATYPE_Video, 0));
    RETURN_IF_FAILED(ConnectVideo(*m_videoStreams.front(), source, pass));
    // With the renderer in place the muxer is out of the graph, so audio has nothing to join and
    // is left out of this pass.
    return m_renderer ? S_OK : ConnectAudioStreams(connections, 1);
}

HRESULT CQelvoBEBaseWriter::ConnectVideo(CQelvoBEBaseVideoStream& stream, const SourcePin& source, Pass pass)
{
    // This check comes first so that no filter has been swapped when it fails.
    RETURN_HR_IF(E_INVALIDARG, stream.IsDirectStream() && pass != Pass::Single);
    // Analysis wins over the kind of pass: the source runs into the renderer without an encoder,
    // whichever pass was asked for.
    if (stream.IsAnalysisPass())
        return ConnectAnalysisPass(source);
    if (stream.IsDirectStream())
        return ConnectToFilter(source.pin.Get(), Muxer().Get(), FilterGraph(), source.type.OrNull());

    switch (pass) {
    case Pass::Single: return ConnectSinglePass(stream, source);
    case Pass::First: return ConnectFirstPass(stream, source);
    case Pass::Second: return ConnectSecondPass(stream);
    }
    return S_OK;
}

HRESULT CQelvoBEBaseWriter::ConnectAnalysisPass(const SourcePin& source)
{
    RETURN_IF_FAILED(ReplaceMuxerByRenderer());
    return ConnectToFilter(source.pin.Get(), m_renderer.Get(), FilterGraph());
}

HRESULT CQelvoBEBaseWriter::ConnectSinglePass(CQelvoBEBaseVideoStream& stream, const SourcePin& source)
{
    ComPtr<IPin> muxerPin;
    RETURN_IF_FAILED(GetInputPin(Muxer().Get(), 0, muxerPin));
    RETURN_IF_FAILED(stream.CreateEncoder(source.pin.Get(), source.type.OrNull()));
    RETURN_IF_FAILED(stream.ApplySettings(m_settings.get(), Pass::Single, &source.type));

    ComPtr<IPin> output;
    RETURN_IF_FAILED(stream.GetOutputPin(output));
    return ConnectVideoToMuxer(output.Get(), muxerPin.Get(), source.type);
}

HRESULT CQelvoBEBaseWriter::ConnectVideoToMuxer(IPin* output, IPin* muxerPin, const CQVMediaType&)
{
    return ConnectPinsTryingTypes(output, muxerPin, FilterGraph());
}

// Runs the encoder into the renderer instead of the muxer. The log name made here matters beyond
// this pass, since ConnectSecondPass makes none of its own.
HRESULT CQelvoBEBaseWriter::ConnectFirstPass(CQelvoBEBaseVideoStream& stream, const SourcePin& source)
{
    RETURN_IF_FAILED(ReplaceMuxerByRenderer());
    RETURN_IF_FAILED(stream.CreateEncoder(source.pin.Get(), source.type.OrNull()));
    RETURN_IF_FAILED(stream.MakeTwoPassLogName(m_workFolder));
    RETURN_IF_FAILED(stream.ApplySettings(m_settings.get(), Pass::First, nullptr));

    ComPtr<IPin> output;
    RETURN_IF_FAILED(stream.GetOutputPin(output));
    return ConnectToFilter(output.Get(), m_renderer.Get(), FilterGraph());
}

// Relies on a first pass with the same stream: it creates no encoder, but takes the output of the
// one that is there and puts the muxer back where the renderer was.
HRESULT CQelvoBEBaseWriter::ConnectSecondPass(CQelvoBEBaseVideoStream& stream)
{
    m_seeking.Reset();
    DiscardFilter(m_renderer);
    RemoveFilter(Muxer().Get());
    RETURN_IF_FAILED(AddFilter(Muxer().Get(), L"ZAR9 Avi Writer"));

    ComPtr<IPin> output;
    RETURN_IF_FAILED(stream.GetOutputPin(output));
    RETURN_IF_FAILED(stream.ApplySettings(m_settings.get(), Pass::Second, nullptr));
    return ConnectToFilter(output.Get(), Muxer().Get(), FilterGraph());
}

HRESULT CQelvoBEBaseWriter::ReplaceMuxerByRenderer()
{
    m_seeking.Reset();
    RemoveFilter(Muxer().Get());
    DiscardFilter(m_renderer);
    return CreateFilter(m_renderer, component::kTestRenderer, L"QV TRnd");
}

bool CQelvoBEBaseWriter::HasAudioPin(const IZAR9Connection& connections)
{
    SourcePin source;
    return SUCCEEDED(connections.GetConnection(source.pin, source.type, nullptr, MEDIATYPE_Audio, 0)) && source.pin;
}

HRESULT CQelvoBEBaseWriter::ConnectAudioStreams(const IZAR9Connection& connections, uint32_t firstMuxerInput)
{
    for (uint32_t index = 0; index < m_audioStreams.size(); ++index) {
        SourcePin source;
        // The first index without a source pin ends the loop as a success, so three streams with
        // two sources connect two and leave the third alone. With firstMuxerInput 1, those two
        // take muxer inputs 1 and 2.
        if (FAILED(connections.GetConnection(source.pin, source.type, nullptr, MEDIATYPE_Audio, index)) || !source.pin)
            break;
        RETURN_IF_FAILED(ConnectAudioStream(*m_audioStreams[index], source, firstMuxerInput + index));
    }
    return S_OK;
}

HRESULT CQelvoBEBaseWriter::ConnectAudioStream(CQelvoBEBaseAudioStream& stream, const SourcePin& source,
                                               uint32_t muxerInput)
{
    ComPtr<IPin> muxerPin;
    RETURN_IF_FAILED(GetInputPin(Muxer().Get(), muxerInput, muxerPin));
    if (stream.IsDirectStream())
        return ConnectPins(source.pin.Get(), muxerPin.Get(), FilterGraph(), source.type.OrNull());

    RETURN_IF_FAILED(stream.CreateEncoder(source.pin.Get(), source.type.OrNull()));
    RETURN_IF_FAILED(stream.ApplySettings(m_settings.get()));
    ComPtr<IPin> output;
    RETURN_IF_FAILED(stream.GetOutputPin(output));
    return ConnectPinsTryingTypes(output.Get(), muxerPin.Get(), FilterGraph());
}
