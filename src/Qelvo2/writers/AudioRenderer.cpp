/*
 * Plays a source pin's sound through the system's audio renderer, with a transform in front of it
 * when the rate is above 1. Connect is the whole path: it runs Reinit, which makes the filters
 * that are missing and adds them to the current graph, and then joins the pins directly or by way
 * of the transform. The fixed m_rate decides whether a transform is made, and its presence decides
 * which way is taken. FreeInput first breaks or renews what an earlier call has connected, so
 * Connect can be called again for another pin.
 */
#include "Qelvo2/writers/AudioRenderer.h"

#include "Qelvo2/components/ComponentIds.h"
#include "Qelvo2/engine/graph/Filters.h"
#include "Qelvo2/engine/graph/Pins.h"
#include "platform/Renderers.h"
#include "platform/filterbase/Topology.h"

namespace {

constexpr wchar_t kRendererName[] = L"AudioRnd";
constexpr wchar_t kTransformName[] = L"AudioTransform";

/// The most samples that the renderer is to play in a second, however fast the preview runs.
constexpr double kTopSampleRate = 80'000;

// Works out the new rate from the top rate and the speed alone; the format's own rate matters only
// when it is 0, which leaves the format as it is. At a speed of 1.5, 80000 / 1.5 is cut to 53333
// and then made even, 53332. `rate` must not be 0.
void FitSampleRate(WAVEFORMATEX& format, double rate)
{
    if (format.nSamplesPerSec == 0)
        return;
    format.nSamplesPerSec = static_cast<DWORD>(kTopSampleRate / rate) / 2 * 2;
    // In PCM this must equal block size times sample rate, so it has to follow the new rate: 4
    // bytes at 53332 make 213328.
    format.nAvgBytesPerSec = format.nBlockAlign * format.nSamplesPerSec;
}

} // namespace

CQelvoBaseAudioRenderer::CQelvoBaseAudioRenderer(CZAR9DSBaseObject* parent, double rate)
    : CWriterStage(L"CQelvoBaseAudioRenderer", parent), m_rate(rate)
{}

HRESULT CQelvoBaseAudioRenderer::Reinit()
{
    const AutoLock lock(m_lock);
    if (!FilterGraph())
        return TraceFailure(GetGraph() ? E_NOINTERFACE : E_POINTER);

    // m_rate is constant, so a transform stays once it is made, and a rate of 1 or less never
    // leads to one.
    if (m_rate > 1.0 && !m_transform) {
        if (const HRESULT result = CreateFilter(m_transform, component::kAudioTransform, kTransformName);
            FAILED(result))
            return TraceFailure(result, "CQelvoBaseAudioRenderer::Reinit() - Can't find Audio Transform filter");
    }
    if (!m_renderer)
        RETURN_IF_FAILED(CreateRenderer());

    // Each job has a new graph.
    if (IsFilterInGraph(FilterGraph(), m_transform.Get()) == S_FALSE)
        RETURN_IF_FAILED_TRACED(AddFilter(m_transform.Get(), kTransformName));
    // A renderer that CreateRenderer has just made is in the graph already; this adds one that was
    // made for an earlier graph.
    if (IsFilterInGraph(FilterGraph(), m_renderer.Get()) == S_FALSE)
        RETURN_IF_FAILED_TRACED(AddFilter(m_renderer.Get(), kRendererName));
    return S_OK;
}

HRESULT CQelvoBaseAudioRenderer::CreateRenderer()
{
    HRESULT result = CreateFilterInstance(m_renderer, CLSID_DSoundRender);
    // DirectSound is tried first and the waveOut renderer second, so a failure that gets traced is
    // that of the second.
    if (FAILED(result))
        result = CreateFilterInstance(m_renderer, CLSID_AudioRender);
    if (FAILED(result))
        return TraceFailure(result,
                            "CQelvoBaseAudioRenderer::Reinit() - Can't find Default WaveOut render device  filter");

    result = AddFilter(m_renderer.Get(), kRendererName);
    RETURN_HR_IF(result, SUCCEEDED(result));
    return TraceFailure(result,
                        "CQelvoBaseAudioRenderer::Reinit() - Can't add Audio Renderer filter in the graph, "
                        "error N:[0x%x]",
                        unsigned(result));
}

HRESULT CQelvoBaseAudioRenderer::Connect(IPin* source)
{
    const AutoLock lock(m_lock);
    if (!FilterGraph() || !source)
        return TraceFailure(E_POINTER);
    // Reinit takes m_lock again, so this has to be a lock that its owner can enter twice.
    RETURN_IF_FAILED_TRACED(Reinit());

    ComPtr<IPin> input;
    RETURN_IF_FAILED(TracePin(GetInputPin(m_renderer.Get(), 0, input), "Renderer input"));
    return m_transform ? ConnectThroughTransform(source, input.Get()) : ConnectDirectly(source, input.Get());
}

HRESULT CQelvoBaseAudioRenderer::ConnectDirectly(IPin* source, IPin* rendererInput)
{
    RETURN_IF_FAILED_TRACED(FreeInput(rendererInput, source));
    // Still connected means that FreeInput has renewed the connection to this very source, and a
    // second Connect would fail on a pin in use.
    if (!IsPinConnected(rendererInput))
        RETURN_IF_FAILED(TraceConnection(FilterGraph()->Connect(source, rendererInput)));
    return S_OK;
}

HRESULT CQelvoBaseAudioRenderer::ConnectThroughTransform(IPin* source, IPin* rendererInput)
{
    ComPtr<IPin> input;
    ComPtr<IPin> output;
    RETURN_IF_FAILED(TracePin(GetInputPin(m_transform.Get(), 0, input), "Transform input"));
    RETURN_IF_FAILED(TracePin(GetOutputPin(m_transform.Get(), 0, output), "Transform output"));
    // Merely reconnecting the renderer would bring back the source's sample rate.
    RETURN_IF_FAILED_TRACED(FreeInput(rendererInput, nullptr));
    // If the same source feeds the transform already, this only reconnects it, and the test below
    // skips the new connection.
    RETURN_IF_FAILED_TRACED(FreeInput(input.Get(), source));

    if (!IsPinConnected(input.Get()))
        RETURN_IF_FAILED(TraceConnection(ConnectPinsTryingTypes(source, input.Get(), FilterGraph())));

    // The type agreed on at the transform's input serves as the pattern for its output. It is a
    // copy, so the new rate does not touch the input's connection.
    CMediaType type;
    if (const HRESULT result = input->ConnectionMediaType(type.Put()); FAILED(result))
        return TraceFailure(result,
                            "CZAR9DSBCBaseAudioRenderer::Connect() - Error: Can't get MediaType from Audio Transform "
                            "input pin, error N:[0x%x]",
                            unsigned(result));
    auto* format = type.FormatAs<WAVEFORMATEX>(FORMAT_WaveFormatEx);
    if (!format)
        return TraceFailure(E_POINTER);
    FitSampleRate(*format, m_rate);
    // ConnectDirect puts no converter in between, so both pins must accept exactly this type with
    // its changed rate.
    return TraceConnection(FilterGraph()->ConnectDirect(output.Get(), rendererInput, &type));
}

/// Afterwards the input is either unconnected or newly connected to the wanted peer.
HRESULT CQelvoBaseAudioRenderer::FreeInput(IPin* input, IPin* wantedPeer)
{
    const ComPtr<IPin> peer = PeerOf(*input);
    RETURN_HR_IF(S_OK, !peer);
    // A null `wantedPeer` cannot match, since there is a peer at this point, so passing null
    // forces a disconnect.
    if (peer == wantedPeer)
        return FilterGraph()->Reconnect(input);

    // Disconnect breaks only the side that it is given, so both pins need it. The state of the
    // input decides the outcome, not the two results.
    FilterGraph()->Disconnect(peer.Get());
    FilterGraph()->Disconnect(input);
    return IsPinConnected(input) ? E_FAIL : S_OK;
}

HRESULT CQelvoBaseAudioRenderer::TracePin(HRESULT result, const char* pin) const
{
    RETURN_HR_IF(S_OK, SUCCEEDED(result));
    return TraceFailure(result, "CZAR9DSBCBaseAudioRenderer::Connect() - Error: Can't find Audio %s pin...", pin);
}

HRESULT CQelvoBaseAudioRenderer::TraceConnection(HRESULT result) const
{
    RETURN_HR_IF(S_OK, SUCCEEDED(result));
    return TraceFailure(result,
                        "CZAR9DSBCBaseAudioRenderer::Connect() - Error: Can't connect Audio Renderer input pin, "
                        "error N:[0x%x]",
                        unsigned(result));
}
