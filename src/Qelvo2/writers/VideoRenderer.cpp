/*
 * Shows a video stream through one of the system's renderers in a filter graph. ConnectInput
 * drives the whole sequence: Reinit creates the renderer, sets it up and adds it to the graph, the
 * source pin is joined to it directly or through a converting filter, and then the picture is
 * placed and the window captioned. Two traits types let the same templates work with either
 * generation of mixing renderer. The public methods share the renderer, its class and the
 * intermediate filter under one lock, which they take again in nested calls, so it has to be
 * recursive.
 */
#include "Qelvo2/writers/VideoRenderer.h"

#include "Qelvo2/components/ComponentIds.h"
#include "Qelvo2/engine/graph/Filters.h"
#include "Qelvo2/engine/graph/Pins.h"
#include "Qelvo2/writers/UniqueText.h"
#include "platform/support/Bstr.h"

#include <algorithm>
#include <cwctype>

/// RETURN_IF_FAILED_TRACED with a message, whose arguments may use the code as `code`.
#define RETURN_IF_FAILED_SAYING(call, ...)                                                                             \
    do {                                                                                                               \
        if (const unsigned code = (call); FAILED(code))                                                                \
            return TraceFailure(code, __VA_ARGS__);                                                                    \
    } while (false)

namespace {

constexpr DWORD kWindowlessMode = 2;
constexpr DWORD kLetterBoxMode = 1;
constexpr COLORREF kBlack = 0;

// This type and the next offer the same member names, which is what the templates rely on: the
// interfaces are unrelated types, but the calls made on them have the same form.
struct MixingRenderer7 {
    using Config = IVMRFilterConfig;
    using Windowless = IVMRWindowlessControl;
    using Aspect = IVMRAspectRatioControl;
    using Mixer = IVMRMixerControl;
    static constexpr DWORD kNonSquareMixing = 0x10;
    static constexpr char kModeFailure[] = "SetRenderingMode() Failed, VMRMode_Windowless mode is not supported";
    static std::string ClippingFailure(HWND) { return "Can't set VideoClippingWindow to Windowless"; }
};

struct MixingRenderer9 {
    using Config = IVMRFilterConfig9;
    using Windowless = IVMRWindowlessControl9;
    using Aspect = IVMRAspectRatioControl9;
    using Mixer = IVMRMixerControl9;
    static constexpr DWORD kNonSquareMixing = 0x20;
    static constexpr char kModeFailure[] = "SetRenderingMode() failed, VMR9Mode_Windowless mode is not supported";
    static std::string ClippingFailure(HWND window)
    {
        return FormatText("SetVideoClippingWindow(%0x08d) failed", unsigned(reinterpret_cast<uintptr_t>(window)));
    }
};

/// Whether the renderer is of that generation.
template <class Mixing>
bool SetLetterBox(IBaseFilter* renderer)
{
    // This query alone decides the returned value. A renderer that has the interface but refuses
    // the mode still counts as this generation, so SetAspectRatioMode does not go on to the other
    // one.
    const auto aspect = TryQuery<typename Mixing::Aspect>(renderer);
    if (!aspect)
        return false;

    const auto mixer = TryQuery<typename Mixing::Mixer>(renderer);
    DWORD preferences = 0;
    // The flag is added to the preferences just read, so the mixer's other flags stay as they are.
    // If they cannot be read, nothing is written.
    if (SUCCEEDED(aspect->SetAspectRatioMode(kLetterBoxMode)) && mixer &&
        SUCCEEDED(mixer->GetMixingPrefs(&preferences)))
        mixer->SetMixingPrefs(preferences | Mixing::kNonSquareMixing);
    return true;
}

// CreateRenderer passes over these classes in windowless mode, so of the default candidates only
// CLSID_VideoMixingRenderer9 is then tried.
bool NeedsOwnWindow(REFCLSID renderer)
{
    return renderer == CLSID_VideoMixingRenderer || renderer == CLSID_VideoRenderer;
}

} // namespace

CQelvoBaseVideoRenderer::CQelvoBaseVideoRenderer(CZAR9DSBaseObject* parent, VideoRendererOptions options)
    : CWriterStage(L"CQelvoBaseVideoRenderer", parent), m_options(std::move(options))
{}

HRESULT CQelvoBaseVideoRenderer::Reinit()
{
    const AutoLock lock(m_lock);
    if (!GetGraph())
        return TraceFailure(E_FAIL);
    // A renderer from an earlier call is kept, and a repeated call only sets it up again.
    if (!m_renderer)
        RETURN_IF_FAILED_SAYING(CreateRenderer(), "Reinit()- Can't find Any Video Renderer filter");
    // A mixing renderer takes its rendering mode only while its pins are unconnected, so this has
    // to come before ConnectInput joins them.
    if (m_options.windowless)
        RETURN_IF_FAILED(MakeWindowless());
    if (IsFilterInGraph(FilterGraph(), m_renderer.Get()) != S_OK)
        RETURN_IF_FAILED_TRACED(AddFilter(m_renderer.Get(), L"VideoRnd"));
    return SetAspectRatioMode();
}

HRESULT CQelvoBaseVideoRenderer::CreateRenderer()
{
    // E_FAIL remains when the list is empty or every candidate is skipped. Otherwise a complete
    // failure returns the code of the last candidate tried.
    HRESULT result = E_FAIL;
    for (const CLSID& candidate : m_options.candidates) {
        if (m_options.windowless && NeedsOwnWindow(candidate))
            continue;
        result = CreateFilterInstance(m_renderer, candidate);
        if (SUCCEEDED(result)) {
            // MakeWindowless and ReSet choose the interfaces by this class, so it has to change
            // together with m_renderer.
            m_rendererClass = candidate;
            break;
        }
    }
    return result;
}

HRESULT CQelvoBaseVideoRenderer::MakeWindowless()
{
    if (m_rendererClass == CLSID_VideoMixingRenderer9)
        return MakeWindowless<MixingRenderer9>();
    if (m_rendererClass == CLSID_VideoMixingRenderer)
        return MakeWindowless<MixingRenderer7>();
    if (m_rendererClass == kEnhancedVideoRenderer)
        return TraceFailure(E_NOTIMPL, "Add support of EnhancedVideoRenderer...");
    return TraceFailure(E_FAIL, "Video Renderer nave not support of windowless work mode...");
}

template <class Mixing>
HRESULT CQelvoBaseVideoRenderer::MakeWindowless()
{
    ComPtr<typename Mixing::Config> config;
    RETURN_IF_FAILED_TRACED(m_renderer.As(config));
    RETURN_IF_FAILED_SAYING(config->SetRenderingMode(kWindowlessMode), "%s", Mixing::kModeFailure);

    ComPtr<typename Mixing::Windowless> control;
    RETURN_IF_FAILED_TRACED(m_renderer.As(control));
    RETURN_IF_FAILED_SAYING(control->SetVideoClippingWindow(m_options.owner), "%s",
                            Mixing::ClippingFailure(m_options.owner).c_str());
    RETURN_IF_FAILED_SAYING(control->SetBorderColor(kBlack), "SetBorderColor(RGB(0,0,0)) failed");
    return S_OK;
}

HRESULT CQelvoBaseVideoRenderer::ConnectInput(IPin* source)
{
    const AutoLock lock(m_lock);
    if (!source)
        return TraceFailure(E_POINTER);
    RETURN_IF_FAILED_SAYING(Reinit(), "ConnectInput()- Error[0x%x] Can't reinit renderer filter...", code);

    ComPtr<IPin> input;
    RETURN_IF_FAILED_TRACED(GetInputPin(m_renderer.Get(), 0, input));
    // Three attempts, each made only if the one before failed: a direct connection, one through
    // the colour space converter, and one through the video processor. Only the failure of the
    // last is reported.
    if (FAILED(ConnectWithBestType(source, input.Get())) && FAILED(InsertColorSpaceConverter(source, input.Get())))
        RETURN_IF_FAILED_TRACED(InsertVideoProcessor(source, input.Get()));

    // The result can be ignored: the method fails only without a renderer, and Reinit has just
    // provided one.
    SetAspectRatioMode();
    RETURN_IF_FAILED_SAYING(ReSet(), "ConnectInput()- Error[0x%x] Can't reset renderer filter...", code);
    // A missing caption does not spoil the preview, so the connection still succeeds. The text is
    // cleared because MakeUniqueId may have stored it before the window refused it.
    if (FAILED(MakeUniqueId()))
        m_caption.clear();
    return S_OK;
}

HRESULT CQelvoBaseVideoRenderer::ConnectWithBestType(IPin* source, IPin* rendererInput)
{
    const GuidList video = {MEDIATYPE_Video};
    const GuidList formats = {FORMAT_VideoInfo, FORMAT_VideoInfo2};
    // The order is the preference, and the first subtype that the source offers settles the
    // matter. With a source offering YUY2 and RGB32, the YV12 search finds nothing, the YUY2
    // search succeeds, and the result of that connection is returned even if it failed; RGB32 is
    // left to the caller's converters.
    for (const GUID& subtype : {MEDIASUBTYPE_YV12, MEDIASUBTYPE_YUY2, MEDIASUBTYPE_RGB32, MEDIASUBTYPE_RGB24}) {
        const GuidList subtypes = {subtype};
        if (MediaTypeList types; EnumPinMediaTypes(types, source, &video, &subtypes, &formats) == S_OK)
            return ConnectPins(source, rendererInput, FilterGraph(), &types.front());
    }
    return ConnectPinsTryingTypes(source, rendererInput, FilterGraph());
}

HRESULT CQelvoBaseVideoRenderer::InsertColorSpaceConverter(IPin* output, IPin* rendererInput)
{
    return InsertFilter(CLSID_Colour, L"MS Color Space Converter", output, rendererInput);
}

HRESULT CQelvoBaseVideoRenderer::InsertVideoProcessor(IPin* output, IPin* rendererInput)
{
    return InsertFilter(component::kVideoResizer, L"ZAR9 Video Processor", output, rendererInput);
}

HRESULT CQelvoBaseVideoRenderer::InsertFilter(REFGUID id, const wchar_t* name, IPin* output, IPin* rendererInput)
{
    const AutoLock lock(m_lock);
    if (!output)
        return TraceFailure(E_POINTER);
    // Taking the previous filter out of the graph also breaks its connections, which frees the
    // output and renderer pins for the new one. This is how a failed converter makes way for the
    // video processor. A null output is refused earlier and leaves the previous filter in place.
    DiscardFilter(m_intermediate);
    RETURN_IF_FAILED_TRACED(CreateFilter(m_intermediate, id, name));
    RETURN_IF_FAILED_TRACED(ConnectToFilter(output, m_intermediate.Get(), FilterGraph()));

    ComPtr<IPin> converted;
    RETURN_IF_FAILED_TRACED(GetOutputPin(m_intermediate.Get(), 0, converted));
    RETURN_IF_FAILED_TRACED(ConnectPinsTryingTypes(converted.Get(), rendererInput, FilterGraph()));
    return S_OK;
}

HRESULT CQelvoBaseVideoRenderer::SetAspectRatioMode()
{
    const AutoLock lock(m_lock);
    if (!m_renderer)
        return TraceFailure(E_POINTER);
    // A renderer with neither interface is left as it is, and the method still succeeds.
    if (!SetLetterBox<MixingRenderer9>(m_renderer.Get()))
        SetLetterBox<MixingRenderer7>(m_renderer.Get());
    return S_OK;
}

HRESULT CQelvoBaseVideoRenderer::ReSet()
{
    const AutoLock lock(m_lock);
    IVideoWindow* window = GetVideoWindow();
    if (!window || !m_renderer)
        return TraceFailure(E_POINTER);

    ComPtr<IPin> input;
    // Before the renderer is connected there is nothing to place, and that counts as success.
    RETURN_HR_IF(S_OK, FAILED(GetInputPin(m_renderer.Get(), 0, input)) || !IsPinConnected(input.Get()));

    if (!m_options.windowless)
        return m_options.owner ? PlaceWindow(*window) : S_FALSE;
    if (m_rendererClass == CLSID_VideoMixingRenderer9)
        return PlacePicture<MixingRenderer9>();
    return m_rendererClass == CLSID_VideoMixingRenderer ? PlacePicture<MixingRenderer7>() : S_OK;
}

template <class Mixing>
HRESULT CQelvoBaseVideoRenderer::PlacePicture()
{
    const auto control = m_renderer.TryAs<typename Mixing::Windowless>();
    if (!control)
        return TraceFailure(E_NOINTERFACE);
    // SetVideoPosition wants a pointer to a mutable rectangle, hence the copy of the constant
    // options. Here `right` and `bottom` are edges: {10, 20, 320, 240} gives a picture of 310 by
    // 220, where PlaceWindow would make a window of 320 by 240.
    RECT position = m_options.position;
    control->SetVideoPosition(nullptr, &position);
    return S_OK;
}

HRESULT CQelvoBaseVideoRenderer::PlaceWindow(IVideoWindow& window)
{
    static constexpr char kUnableToSet[] = "CQelvoBaseVideoRenderer::ReSet()- Error[0x%x] Unable set %s...";
    const auto owner = reinterpret_cast<OAHWND>(m_options.owner);
    const auto [left, top, width, height] = m_options.position;

    // The owner comes first because a child window's position is relative to its owner. Showing
    // the window comes last, so that it appears with its final style and place. A failure stops
    // the sequence and leaves the earlier steps in effect.
    RETURN_IF_FAILED_SAYING(window.put_Owner(owner), kUnableToSet, code, "handle for direct show video window");
    RETURN_IF_FAILED_SAYING(window.put_WindowStyle(m_options.windowStyle), kUnableToSet, code, "video window siyle");
    RETURN_IF_FAILED_SAYING(window.SetWindowPosition(left, top, width, height), kUnableToSet, code,
                            "video window Position");
    RETURN_IF_FAILED_SAYING(window.put_MessageDrain(owner),
                            "CZAR9DSBCEnhancedVideoRenderer::ReSet()- put_MessageDrain()");
    RETURN_IF_FAILED_SAYING(window.put_Visible(OATRUE), kUnableToSet, code, "video window visible STYLE");
    return S_OK;
}

HRESULT CQelvoBaseVideoRenderer::MakeUniqueId()
{
    const AutoLock lock(m_lock);
    // Clearing first means that neither a windowless renderer nor a failure to make the text
    // leaves an old caption behind.
    m_caption.clear();
    RETURN_HR_IF(S_FALSE, m_options.windowless || !m_renderer);

    RETURN_IF_FAILED_TRACED(MakeUniqueText(m_caption));
    std::ranges::transform(m_caption, m_caption.begin(), [](wchar_t digit) { return std::towlower(digit); });
    IVideoWindow* window = GetVideoWindow();
    RETURN_IF_FAILED_TRACED(window ? window->put_Caption(Bstr(m_caption).Get()) : E_POINTER);
    return S_OK;
}

std::wstring CQelvoBaseVideoRenderer::GetCaption() const
{
    const AutoLock lock(m_lock);
    return m_caption;
}

IVideoWindow* CQelvoBaseVideoRenderer::GetVideoWindow() const
{
    const auto graph = GetGraph();
    return graph ? graph->GetVideoWindow() : nullptr;
}
