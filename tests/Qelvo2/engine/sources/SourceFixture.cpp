/*
 * Sets up a root stage surrounded by fake filter classes, opens sources on it and reads back the
 * graph they build. The constructor registers factories that run later, when a filter is created,
 * so `decoded` must be set before a source is opened. A test adds its requests, then opens a file,
 * which fills `pins` with the source's stream pins. After that Outputs gives the pins that the
 * source offers, and ChainBefore and AudioTracks walk upstream from them. StartOver must come
 * between two independent opens, since requests and log entries otherwise pile up.
 */
#include "SourceFixture.h"

#include "Qelvo2/engine/graph/Filters.h"

#include <zar9/filters/Classes.h>
#include <zar9/filters/Transforms.h>

namespace {

/// Any of the transforms. Told an output size, it offers YV12 of that size.
class FakeTransform : public Implements<FakeFilter, IZAR9FrameRateCorrector, IZAR9VideoProcessorSettings,
                                        IZAR9VideoProcessorDisplay, IZAR9AudioTransformation> {
public:
    using Implements::Implements;

    // %g drops trailing zeros, so a rate of 25.0 is logged as "rate 25".
    STDMETHODIMP SetFrameRate(double rate) override { return Note(FormatText("rate %g", rate)); }
    STDMETHODIMP SetImageEnhancement(LONG value) override { return Note(FormatText("scaler %d", int(value))); }
    STDMETHODIMP SetResizeMode(VideoResizeMode mode) override { return Note(FormatText("mode %d", int(mode))); }
    // This setter leaves no log entry; a caller that passes anything but 1 learns of it from the
    // result.
    STDMETHODIMP SetUseSourceAspect(LONG enable) override { return enable == 1 ? S_OK : E_INVALIDARG; }
    STDMETHODIMP SetDisplayAspect(VideoDisplayAspect code) override { return Note(FormatText("aspect %d", int(code))); }
    STDMETHODIMP SetOutputSize(LONG width, LONG height) override
    {
        // Assigning drops what the pin offered before, so after 720x576 and then 864x576 just the
        // second size is left. A type added by SetOutputType survives only if it comes after the
        // size.
        outputs[0]->types = {FakeVideoType(MEDIASUBTYPE_YV12, width, height)};
        return Note(FormatText("%dx%d", int(width), int(height)));
    }
    STDMETHODIMP SetOutputType(const AM_MEDIA_TYPE* type) override
    {
        outputs[0]->types.push_back(*type);
        return S_OK;
    }

    // The factory must set this before a setter runs, because Note writes through it unchecked.
    CallLog* log = nullptr;

private:
    // Returns S_OK so that a setter can log and succeed in one expression. The transforms share
    // one log, so its order is the order of calls across filters.
    HRESULT Note(std::string call)
    {
        log->push_back(std::move(call));
        return S_OK;
    }

    // The reserved slots fail, so that a stage which calls one gets an error instead of a silent
    // success.
    STDMETHODIMP Reserved3() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved4() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved5() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved6() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved7() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved8() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved9() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved10() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved11() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved12() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved13() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved14() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved15() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved16() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved17() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved18() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved19() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved20() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved21() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved22() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved23() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved24() override { return E_NOTIMPL; }
};

// Steps one filter upstream: from an output pin to its filter, to that filter's first input, to
// the pin connected there. Further inputs are ignored, and a filter without inputs, such as a
// source, gives null, which ends the walks below.
ComPtr<IPin> PinFeeding(IPin& output)
{
    const PinList inputs = PinsOf(*FilterOf(output), PINDIR_INPUT);
    return inputs.empty() ? nullptr : PeerOf(*inputs.front());
}

} // namespace

SourceFixture::SourceFixture()
{
    for (const CLSID& clsid : {ClassOf(component::kFrameRateCorrector), ClassOf(component::kDeinterlacer),
                               ClassOf(component::kVideoResizer), ClassOf(component::kAudioTransform)}) {
        classes.Add<FakeTransform>(clsid, [this](FakeTransform& filter) {
            filter.log = &log;
            // The audio filter takes 8 and 16 bits, and the video filters anything but YUY2.
            filter.AddPassThrough([](const CMediaType& type) {
                const auto* wave = type.FormatAs<WAVEFORMATEX>(FORMAT_WaveFormatEx);
                // A format that isn't a wave format is judged as video. A 24-bit wave type is
                // refused, which forces the source to ask for fewer bits.
                return wave ? wave->wBitsPerSample <= 16 : type.subtype != MEDIASUBTYPE_YUY2;
            });
        });
    }
    // With the mapper hidden, decoders registered on the machine can't slip into the chains that
    // tests count. A test that needs one of these classes adds it itself, as the audio tests do
    // with the general decoder.
    for (const CLSID& clsid : {CLSID_FilterMapper2, CLSID_AVIDec, CLSID_ACMWrapper, CLSID_ZAR9GeneralDecoder})
        classes.Remove(clsid);
    classes.Add(ClassOf(component::kMpegVideoSubtitleDecoder), [this](FakeFilter& filter) {
        MakeDecoder(filter, decoded);
        // Added after the video input, so PinFeeding, which follows the first input, stays on the
        // video path.
        filter.AddInput(TypesLike(MEDIATYPE_Video, MEDIASUBTYPE_DVD_SUBPICTURE));
    });
}

// Static, so that factories which capture nothing can use it too.
void SourceFixture::MakeDecoder(FakeFilter& filter, MediaTypes output)
{
    filter.AddInput();
    filter.AddOutput(std::move(output));
}

void SourceFixture::Request(REFGUID majorType, int32_t stream, const std::optional<CMediaType>& target,
                            int32_t resizeMode, int32_t enhanceMode)
{
    StreamSelector selector;
    selector.FromInt(stream);
    // An empty target becomes a null type, which asks for the stream just as the splitter delivers
    // it.
    requests.AddRequest(majorType, selector, target ? &*target : nullptr, resizeMode, enhanceMode);
}

HRESULT SourceFixture::OpenFile(const MediaTypes& streams, Pass pass)
{
    // The factory keeps its own copy of the types because it stays registered after this call
    // returns.
    classes.Add<FakeFileSource>(kFakeSplitter,
                                [this, streams](FakeFileSource& filter) { AddStreams(filter, streams); });
    source = std::make_unique<CZAR9BE1SourceMediaFile>(&root, decoders);
    source->SetFilterClsids(GUID_NULL, GUID_NULL, kFakeSplitter, GUID_NULL);
    return source->Open(L"clip.any", requests, pass, 0, -1);
}

void SourceFixture::AddStreams(FakeFilter& filter, const MediaTypes& streams)
{
    // The pointers belong to the filter made last. When two splitters are chained and both come
    // here, `pins` ends up with the second one's pins.
    pins.clear();
    for (const CMediaType& type : streams) {
        pins.push_back(&filter.AddOutput<FakeStreamPin>({type}));
        pins.back()->streamId = DWORD(0xC0 + pins.size() - 1);
        // Lets a pin connect with a type it doesn't list, such as 16-bit audio from a pin that
        // offers 24 bits.
        pins.back()->accepts = AnyType();
    }
}

void SourceFixture::StartOver()
{
    // The source works on `root`, so it goes before the graph is built anew.
    source.reset();
    requests.Clear();
    log.clear();
    // The system's graph manager makes a filter mapper of its own.
    const bool mapperHidden = classes.Replaces(CLSID_FilterMapper2);
    classes.Restore(CLSID_FilterMapper2);
    ASSERT_OK(root.CreateBaseGraph());
    // Hides the mapper again only if it was hidden on entry, so a test's own choice survives.
    if (mapperHidden)
        classes.Remove(CLSID_FilterMapper2);
}

std::vector<SourceFixture::Output> SourceFixture::Outputs(REFGUID kind) const
{
    const IZAR9Connection& connections = source->GetOutputConnections();
    std::vector<Output> outputs(connections.GetCount(kind));
    // A failed call is reported but doesn't stop the loop; its entry then stays in the result, so
    // indexes still match the connections.
    for (uint32_t i = 0; i < outputs.size(); ++i)
        EXPECT_OK(connections.GetConnection(outputs[i].pin, outputs[i].type, nullptr, kind, i));
    return outputs;
}

// Names a filter as long as something feeds it, so the source itself is left out and one of its
// own pins gives an empty list. Inserting at the front turns the upstream walk into downstream
// order: source, decoder, resizer gives decoder, resizer.
std::vector<std::string> SourceFixture::ChainBefore(ComPtr<IPin> pin)
{
    std::vector<std::string> names;
    for (; PinFeeding(*pin); pin = PinFeeding(*pin))
        names.insert(names.begin(), Narrow(FilterNameOf(FilterOf(*pin).Get())));
    return names;
}

std::vector<int> SourceFixture::AudioTracks() const
{
    std::vector<int> tracks;
    for (Output output : Outputs(MEDIATYPE_Audio)) {
        // Stops at once for a direct stream, whose output is already one of `pins`. If the walk
        // runs off the graph the pin is null, and the index pushed is pins.size(), which matches
        // no track.
        while (output.pin && std::ranges::count(pins, output.pin.Get()) == 0)
            output.pin = PinFeeding(*output.pin);
        tracks.push_back(int(std::ranges::find(pins, output.pin.Get()) - pins.begin()));
    }
    return tracks;
}
