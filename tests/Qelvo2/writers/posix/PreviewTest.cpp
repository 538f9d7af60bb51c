// The preview's decisions. The fakes here rest on the short interfaces of our own platform layer.
#include "Qelvo2/writers/AudioRenderer.h"
#include "Qelvo2/writers/PreviewWriter.h"
#include "Qelvo2/writers/VideoRenderer.h"
#include "Qelvo2/writers/WriterFixture.h"
#include "support/TraceRecorder.h"

using namespace component;
using testing::HasSubstr;

namespace {

// An arbitrary number in place of a window handle, easy to spot in the notes, as in "29(77)".
constexpr LONG_PTR kOwner = 77;

struct FakeRenderer : RecordingFilter {
    FakeRenderer() { AddInput(); }
};

// Both generations of the mixing renderer have these methods, but in interfaces of their own.
// SlotOf reads each interface's table, so the same method can show up under different numbers:
// SetVideoClippingWindow is 10 in the newer one.
template <class Config, class Windowless, class Aspect, class Mixer>
struct FakeMixingRenderer : Implements<FakeRenderer, Config, Windowless, Aspect, Mixer> {
    RECORD_CALL(Config, SetRenderingMode, DWORD)
    RECORD_CALL(Windowless, SetVideoClippingWindow, HWND)
    RECORD_CALL(Windowless, SetBorderColor, COLORREF)
    RECORD_CALL(Aspect, SetAspectRatioMode, DWORD)
    RECORD_CALL(Mixer, SetMixingPrefs, DWORD)
    STDMETHODIMP GetMixingPrefs(DWORD* preferences) override { return *preferences = 1, S_OK; }
    STDMETHODIMP SetVideoPosition(RECT* from, RECT* to) override
    {
        // The source rectangle may be null and is noted as 0 then; the target is read and must not
        // be.
        return this->Note(SlotOf(&Windowless::SetVideoPosition), from != nullptr, to->left, to->bottom);
    }
};

using FakeVmr7 = FakeMixingRenderer<IVMRFilterConfig, IVMRWindowlessControl, IVMRAspectRatioControl, IVMRMixerControl>;
using FakeVmr9 =
    FakeMixingRenderer<IVMRFilterConfig9, IVMRWindowlessControl9, IVMRAspectRatioControl9, IVMRMixerControl9>;

// IVideoWindow derives from IDispatch, whose methods fill slots 0 to 6, so put_Caption is slot 7.
struct FakeWindow : Implements<RecordingFilter, IVideoWindow> {
    RECORD_CALL(IVideoWindow, put_WindowStyle, LONG)
    RECORD_CALL(IVideoWindow, put_AutoShow, LONG)
    RECORD_CALL(IVideoWindow, put_Visible, LONG)
    RECORD_CALL(IVideoWindow, put_Owner, OAHWND)
    RECORD_CALL(IVideoWindow, put_MessageDrain, OAHWND)
    STDMETHODIMP put_Caption(BSTR text) override
    {
        // Stored even if the call is refused. The note leaves the text out, so expected lists can
        // simply say "7()".
        caption = text;
        return Note(SlotOf(&IVideoWindow::put_Caption));
    }
    STDMETHODIMP SetWindowPosition(LONG left, LONG top, LONG width, LONG height) override
    {
        return Note(SlotOf(&IVideoWindow::SetWindowPosition), left, top, width, height);
    }

    std::wstring caption;
};

/// Our graph manager has no video window, so this renderer brings one.
struct RendererWithWindow : CQelvoBaseVideoRenderer {
    using CQelvoBaseVideoRenderer::CQelvoBaseVideoRenderer;
    IVideoWindow* GetVideoWindow() const override { return window.Get(); }

    // Not made by Install, so its record stays null until NewVideoRenderer sets it.
    ComPtr<FakeWindow> window = Make<FakeWindow>();
};

class Preview : public WriterFixture {
protected:
    RendererWithWindow& NewVideoRenderer()
    {
        // Replaces the graph, the source and the format and empties the notes, so pins and
        // settings have to be made after this. Refusals stay, which lets a test set them before
        // RenderVideo.
        NewJob();
        // The options are handed over here, so a test changes them before it asks for a renderer.
        video = std::make_unique<RendererWithWindow>(&root, options);
        video->window->record = &record;
        return *video;
    }

    HRESULT RenderVideo()
    {
        NewVideoRenderer();
        return video->ConnectInput(&OfferVideo());
    }

    /// A filter that turns what `accepts` lets in into RGB32.
    void InstallConverter(REFGUID id, TypePredicate accepts)
    {
        // Installing under an ID that is already taken replaces the earlier fake, so a test can
        // change its mind between two renderings.
        Install<RecordingFilter>(id, [accepts](RecordingFilter& converter) {
            converter.AddInput(accepts);
            converter.AddOutput({FakeVideoType(MEDIASUBTYPE_RGB32)});
        });
    }

    VideoRendererOptions options{.owner = reinterpret_cast<HWND>(kOwner), .windowStyle = 8, .position = {1, 2, 3, 4}};
    std::unique_ptr<RendererWithWindow> video;
};

TEST_F(Preview, SoundFallsBackToWaveOutAndFollowsTheLatestPinAndGraph)
{
    CQelvoBaseAudioRenderer audio(&root);
    const TraceRecorder trace;
    EXPECT_HR(REGDB_E_CLASSNOTREG, audio.Connect(&OfferAudio()));
    // The two blanks before "filter" belong to the message.
    EXPECT_THAT(trace.Text(), HasSubstr("Can't find Default WaveOut render device  filter"));

    Install<FakeRenderer>(CLSID_AudioRender);
    FakeOutputPin& first = OfferAudio();
    FakeOutputPin& second = OfferAudio();
    // The repeated pin shows that connecting it again does no harm; the second pin then takes the
    // renderer away from the first.
    for (FakeOutputPin* pin : {&first, &first, &second}) {
        ASSERT_OK(audio.Connect(pin));
        EXPECT_TRUE(pin->IsConnected());
    }
    EXPECT_FALSE(first.IsConnected());

    // The audio object outlives the graph it first worked in and has to find its way into the new
    // one.
    NewJob();
    ASSERT_OK(audio.Connect(&OfferAudio()));
    EXPECT_EQ((LinkSet{"Source>AudioRnd:0"}), Links());
}

TEST_F(Preview, FastSoundIsResampledBeforeTheRenderer)
{
    Install<FakeRenderer>(CLSID_DSoundRender);
    Install<RecordingFilter>(kAudioTransform, [](RecordingFilter& transform) {
        transform.AddPassThrough();
        // The sample rate changes on the way, so the output must accept a type that differs from
        // the input's.
        transform.outputs[0]->accepts = AnyType();
    });
    // The expected rates are not 48000 divided by the speed: 2.0 times 40000 is 80000, and 1.5
    // times 53332 is 79998.
    for (const auto& [rate, sampleRate] : {std::pair{2.0, 40000u}, {1.5, 53332}}) {
        NewJob();
        CQelvoBaseAudioRenderer audio(&root, rate);
        IPin* pin = &Offer(FakeAudioType(WAVE_FORMAT_PCM, 2, 48000));
        // The second attempt with the same pin must not add another transform. Links is a multiset
        // without the numbers of namesakes, so a doubled link would show.
        for (int attempt = 0; attempt < 2; ++attempt) {
            ASSERT_OK(audio.Connect(pin));
            EXPECT_EQ((LinkSet{"Source>AudioTransform:0", "AudioTransform>AudioRnd:0"}), Links());
            EXPECT_EQ(FakeAudioType(WAVE_FORMAT_PCM, 2, sampleRate), Find<FakeRenderer>(L"AudioRnd").inputs[0]->Type());
        }
    }
}

TEST_F(Preview, AChildWindowIsPlacedInItsOwnerAndGetsACaption)
{
    Install<FakeVmr7>(CLSID_VideoMixingRenderer);
    ASSERT_OK(RenderVideo());
    // Aspect ratio mode and mixing preferences are set twice, and 17 is the 1 from GetMixingPrefs
    // plus 16. Then come owner, style, position, message drain, visibility with -1 as the
    // automation value for true, and the caption.
    EXPECT_EQ("4(1) 11(17) 4(1) 11(17) 29(77) 9(8) 39(1,2,3,4) 31(77) 19(-1) 7()", record.Take());
    EXPECT_EQ(36u, video->GetCaption().size());
    EXPECT_EQ(video->GetCaption(), video->window->caption);

    // A refused caption doesn't stop the rendering; it only leaves GetCaption empty.
    record.refusals = {"7()"};
    ASSERT_OK(RenderVideo());
    EXPECT_EQ(L"", video->GetCaption());

    const TraceRecorder trace;
    // A refused style does stop it, and the code reaches the caller unchanged. 0x80004004 in the
    // trace is E_ABORT, the value of kRefused.
    record.refusals = {"9(8)"};
    EXPECT_HR(kRefused, RenderVideo());
    EXPECT_THAT(trace.Text(), HasSubstr("ReSet()- Error[0x80004004] Unable set video window siyle..."));
}

TEST_F(Preview, NothingIsPlacedWithoutAConnectionOrAnOwner)
{
    Install<FakeRenderer>(CLSID_VideoRenderer);
    options.owner = nullptr;
    // The same call gives three results as the state advances: E_POINTER on a new renderer,
    // success after Reinit, and S_FALSE once connected but without an owner.
    EXPECT_HR(E_POINTER, NewVideoRenderer().ReSet());
    ASSERT_OK(video->Reinit());
    EXPECT_OK(video->ReSet());
    ASSERT_OK(video->ConnectInput(&OfferVideo()));
    EXPECT_HR(S_FALSE, video->ReSet());
    // Without an owner the caption is the only thing set, and only once in spite of the repeated
    // calls.
    EXPECT_EQ("7()", record.Take());
}

TEST_F(Preview, OnlyTheNewerMixingRendererWorksWindowless)
{
    options.windowless = true;
    options.candidates = {CLSID_VideoMixingRenderer, CLSID_VideoRenderer};
    Install<FakeVmr7>(CLSID_VideoMixingRenderer);
    Install<FakeRenderer>(CLSID_VideoRenderer);
    // Both candidates are installed, yet neither will do for windowless work, and the empty record
    // shows that nothing was configured.
    EXPECT_HR(E_FAIL, RenderVideo());
    EXPECT_EQ("", record.Take());

    options.candidates.insert(options.candidates.end(), {CLSID_VideoMixingRenderer9, kEnhancedVideoRenderer});
    // The added classes are not installed yet, so the error changes from E_FAIL.
    EXPECT_HR(REGDB_E_CLASSNOTREG, RenderVideo());
    Install<FakeRenderer>(kEnhancedVideoRenderer);
    // This fake has none of the windowless interfaces, so it is created but can't be used.
    EXPECT_HR(E_NOTIMPL, RenderVideo());

    Install<FakeVmr9>(CLSID_VideoMixingRenderer9);
    ASSERT_OK(RenderVideo());
    // No window calls such as 29 or 39 appear, because the clipping window and the position go to
    // the renderer itself. 6(0,1,4) is a null source rectangle with left 1 and bottom 4, and 33 is
    // the 1 from GetMixingPrefs plus 32.
    EXPECT_EQ("8(2) 10(77) 14(0) 4(1) 11(33) 4(1) 11(33) 6(0,1,4)", record.Take());
}

TEST_F(Preview, ThePictureTakesTheBestFormatOnOffer)
{
    Install<FakeRenderer>(CLSID_VideoRenderer);
    // In the first case the chosen format is offered last, so the order of the offer doesn't
    // decide.
    const std::pair<GuidList, GUID> cases[] = {
        {{MEDIASUBTYPE_UYVY, MEDIASUBTYPE_RGB24, MEDIASUBTYPE_YUY2}, MEDIASUBTYPE_YUY2},
        {{MEDIASUBTYPE_UYVY, MEDIASUBTYPE_NV12}, MEDIASUBTYPE_UYVY},
    };
    for (const auto& [offered, chosen] : cases) {
        NewVideoRenderer();
        FakeOutputPin& pin = source->AddOutput({});
        for (const GUID& subtype : offered)
            pin.types.push_back(FakeVideoType(subtype));
        ASSERT_OK(video->ConnectInput(&pin));
        EXPECT_EQ(chosen, pin.Type().subtype);
    }
}

TEST_F(Preview, AConverterOrElseTheProcessorBridgesAFormatThatTheRendererRefuses)
{
    Install<FakeRenderer>(CLSID_VideoRenderer, [](FakeRenderer& renderer) {
        // The source offers YV12, so a direct connection is impossible.
        renderer.inputs[0]->accepts = TypesLike(MEDIATYPE_Video, MEDIASUBTYPE_RGB32);
    });
    // Both converters exist but refuse video. Leaving them out would not do, since the platform's
    // own classes could be served instead.
    InstallConverter(CLSID_Colour, TypesLike(MEDIATYPE_Audio));
    InstallConverter(kVideoResizer, TypesLike(MEDIATYPE_Audio));
    EXPECT_TRUE(FAILED(RenderVideo()));

    InstallConverter(kVideoResizer, AnyType());
    ASSERT_OK(RenderVideo());
    EXPECT_EQ((LinkSet{"Source>ZAR9 Video Processor:0", "ZAR9 Video Processor>VideoRnd:0"}), Links());
    // The converter that was tried in vain must not stay behind in the graph.
    EXPECT_FALSE(Named(L"MS Color Space Converter"));

    // Now both would fit, and the colour converter wins over the processor.
    InstallConverter(CLSID_Colour, AnyType());
    ASSERT_OK(RenderVideo());
    EXPECT_EQ((LinkSet{"Source>MS Color Space Converter:0", "MS Color Space Converter>VideoRnd:0"}), Links());
}

TEST_F(Preview, TheWriterRendersAllButDirectAudio)
{
    Install<FakeRenderer>(CLSID_VideoRenderer);
    Install<FakeRenderer>(CLSID_DSoundRender);
    // Has to come before the settings and pins below, because NewJob discards the format, the
    // source and the connections.
    NewVideoRenderer();
    CQelvoBaseAudioRenderer audio(&root);
    Video<CQelvoBECmVideoSettingFLV>();
    Audio<CQelvoBECmAudioSettingsFLAC>();
    format->m_CmVideo.bDirectStream.value = true;
    OfferVideo();
    const FakeOutputPin& decoded = OfferAudio();
    OfferAudio();

    const auto prepare = [&](CQelvoBaseAudioRenderer* sound, CQelvoBaseVideoRenderer* picture) {
        writer = std::make_unique<CZAR9BE1WriterPreview>(&root, nullptr, sound, picture);
        ASSERT_OK(AddStream(format->m_CmVideo));
        // One settings object serves all three audio streams, so the flag has to be right at the
        // moment each is added. The second audio pin belongs to the direct stream.
        for (const bool direct : {false, true, false}) {
            format->m_CmAudio.bDirectStream.value = direct;
            ASSERT_OK(AddStream(format->m_CmAudio));
        }
    };
    prepare(nullptr, nullptr);
    EXPECT_OK(Connect());
    // Without renderers there is nothing to link, but a repeated Connect is still told apart from
    // the first.
    EXPECT_HR(S_FALSE, Connect());
    EXPECT_EQ(LinkSet{}, Links());

    prepare(&audio, video.get());
    // The refused pass doesn't count as a connection, so the next call still does the work.
    EXPECT_HR(E_INVALIDARG, Connect(Pass::First));
    EXPECT_OK(Connect());
    EXPECT_EQ((LinkSet{"Source>VideoRnd:0", "Source>AudioRnd:0"}), Links());
    // Links names filters, not pins, so this check is what shows that the sound came from the
    // first audio pin and not from the direct one.
    EXPECT_TRUE(decoded.IsConnected());
}

} // namespace
