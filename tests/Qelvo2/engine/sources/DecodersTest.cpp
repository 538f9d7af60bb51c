/*
 * Checks how a decoder is chosen for the types a splitter pin offers, and which options the chosen
 * one receives. Search runs the choice alone in a graph that holds just a splitter, and the last
 * test opens a whole file instead. Fake decoders registered under the real class ids show by their
 * id which one won, and log their options.
 */
#include "SourceFixture.h"

#include "Qelvo2/components/ComponentIds.h"
#include "Qelvo2/engine/graph/Filters.h"

#include <zar9/filters/Classes.h>
#include <zar9/filters/Decoders.h>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

/// Writes down the options of whichever decoder it stands for.
class FakeDecoder
    : public Implements<FakeFilter, IDMOWrapperFilter, IIPDVDec, IZAR9AacDecoderSettings, IZAR9Ac3DecoderSettings> {
public:
    using Implements::Implements;

    STDMETHODIMP Init(REFCLSID dmo, REFCLSID category) override
    {
        // The class id is cut down to its top byte to keep the log short: one that begins with 82
        // in hexadecimal is logged as 130.
        return Note(category == DMOCATEGORY_VIDEO_DECODER ? "video DMO" : "audio DMO", dmo.Data1 >> 24);
    }
    // The getters log nothing, so the expected logs list just the options that were set.
    STDMETHODIMP get_IPDisplay(int*) override { return S_OK; }
    STDMETHODIMP put_IPDisplay(int resolution) override { return Note("resolution", resolution); }
    STDMETHODIMP SetStereoDownmix(LONG enable) override { return Note("downmix", enable); }
    STDMETHODIMP GetGain(double*, double*) override { return S_OK; }
    // The fraction is dropped, so any gain from 6 to just below 7 is logged as 6.
    STDMETHODIMP SetGain(double gain) override { return Note("gain", int(gain)); }
    STDMETHODIMP SetAutoGain(LONG enable) override { return Note("auto gain", enable); }
    STDMETHODIMP SetNormalize(LONG enable) override { return Note("normalize", enable); }
    STDMETHODIMP GetDynamicRange(LONG*, double*, double*) override { return E_FAIL; }

    // Has to be set before the first option arrives, since Note uses it unchecked. AddDecoder does
    // so as soon as the filter is made.
    CallLog* log = nullptr;

private:
    HRESULT Note(const char* option, int value)
    {
        log->push_back(FormatText("%s %d", option, value));
        return S_OK;
    }

    // One override serves every base interface that declares a method of this name and signature.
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
    STDMETHODIMP Reserved16() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved17() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved18() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved19() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved20() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved22() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved24() override { return E_NOTIMPL; }
};

class Decoders : public SourceFixture {
protected:
    void AddDecoder(REFCLSID decoderClass, const CMediaType& output)
    {
        // The factory runs later, during the search, so it captures the output type by value and
        // not by reference.
        classes.Add<FakeDecoder>(decoderClass, [this, output](FakeDecoder& filter) {
            filter.log = &log;
            MakeDecoder(filter, {output});
        });
    }

    // Leaves its findings in the members decoder, clsid and notNeeded, which are valid until the
    // next search. Whatever the result, the graph must hold the splitter alone again and its pin
    // must be free.
    HRESULT Search(const MediaTypes& offered)
    {
        StartOver();
        const auto splitter = Make<FakeFilter>();
        IFilterGraph2* const graph = root.GetGraph()->GetFilterGraph2();
        graph->AddFilter(splitter.Get(), L"Splitter");
        const HRESULT result = decoders.GetDecoder(decoder, clsid, notNeeded, graph, &splitter->AddOutput(offered));
        EXPECT_EQ(1u, FiltersOf(*graph).size()) << "Candidates leave the graph again.";
        EXPECT_FALSE(splitter->outputs[0]->IsConnected());
        return result;
    }

    ComPtr<IBaseFilter> decoder;
    CLSID clsid{};
    bool notNeeded = false;
};

TEST_F(Decoders, UncompressedStreamsNeedNone)
{
    for (const CMediaType& type :
         {FakeVideoType(MEDIASUBTYPE_YUY2), FakeVideoType(MEDIASUBTYPE_RGB24), FakeAudioType()}) {
        EXPECT_HR(S_FALSE, Search({type}));
        EXPECT_TRUE(notNeeded && !decoder);
    }
    // YV12 does not count as a type that can go without a decoder. With none to be found the
    // search fails, as it does when the pin offers nothing.
    EXPECT_HR(E_FAIL, Search({FakeVideoType(MEDIASUBTYPE_YV12)}));
    EXPECT_FALSE(notNeeded || decoder);
    EXPECT_HR(E_FAIL, Search({}));
}

TEST_F(Decoders, AKnownOneComesFirstThenTheWrapperThenTheGeneralOne)
{
    // No known decoder fits the first type, so the search has to go on to the second one offered.
    const MediaTypes offered = {FakeVideoType(SubtypeFromFourCC("what")), FakeVideoType(MEDIASUBTYPE_MPEG2_VIDEO)};
    AddDecoder(CLSID_AVIDec, FakeVideoType(MEDIASUBTYPE_RGB32));
    AddDecoder(CLSID_ZAR9GeneralDecoder, FakeVideoType(MEDIASUBTYPE_YV12));
    ASSERT_OK(Search(offered));
    EXPECT_TRUE(ClassIdOf(decoder.Get()) == ClassOf(component::kMpegVideoSubtitleDecoder) &&
                clsid == component::kMpegVideoSubtitleDecoder);
    EXPECT_THAT(trace.Text(), HasSubstr("GetDecoder() Return known decoder[GPG Mpeg1/2 Decoder]"));

    // With this output the known decoder is passed over and the wrapper wins. The id is then
    // GUID_NULL, because the wrapper is not reported as a known component.
    decoded = {FakeVideoType(MEDIASUBTYPE_NV12)};
    ASSERT_OK(Search(offered));
    EXPECT_TRUE(ClassIdOf(decoder.Get()) == CLSID_AVIDec && clsid == GUID_NULL);

    classes.Remove(ClassOf(component::kMpegVideoSubtitleDecoder));
    // The wrapper can still be created but takes nothing but text, so it cannot connect and the
    // general decoder is next.
    classes.Add(CLSID_AVIDec, [](FakeFilter& noCodec) { noCodec.AddInput(TypesLike(MEDIATYPE_Text)); });
    ASSERT_OK(Search(offered));
    EXPECT_EQ(CLSID_ZAR9GeneralDecoder, ClassIdOf(decoder.Get()));
}

TEST_F(Decoders, ARegisteredOneComesBeforeTheWrapper)
{
    constexpr CLSID kRegistered = "{0E7A11AA-0000-4000-8000-000000000006}"_guid;
    const CMediaType exotic = FakeAudioType(0x7654);
    // The first entry describes the input pin, the second the output pin. The registration
    // structures only point to these arrays, which must last until RegisterFilter is called.
    const REGPINTYPES types[] = {{&MEDIATYPE_Audio, &exotic.subtype}, {&MEDIATYPE_Audio, &MEDIASUBTYPE_PCM}};
    const REGFILTERPINS filterPins[] = {{.nMediaTypes = 1, .lpMediaType = &types[0]},
                                        {.bOutput = TRUE, .nMediaTypes = 1, .lpMediaType = &types[1]}};
    REGFILTER2 filter{1, MERIT_PREFERRED};
    filter.cPins = 2;
    filter.rgPins = filterPins;

    classes.Restore(CLSID_FilterMapper2);
    AddDecoder(kRegistered, FakeAudioType());
    AddDecoder(CLSID_ACMWrapper, FakeAudioType());
    ComPtr<IFilterMapper2> mapper;
    ASSERT_OK(CreateComInstance(CLSID_FilterMapper2, mapper));
    ASSERT_OK(mapper->RegisterFilter(kRegistered, L"Exotic decoder", nullptr, nullptr, nullptr, &filter));
    EXPECT_OK(Search({exotic}));
    EXPECT_EQ(kRegistered, ClassIdOf(decoder.Get()));

    // The class itself can still be created. Only its registration is gone, and that alone makes
    // the search fall back to the wrapper.
    mapper->UnregisterFilter(nullptr, nullptr, kRegistered);
    EXPECT_OK(Search({exotic}));
    EXPECT_EQ(CLSID_ACMWrapper, ClassIdOf(decoder.Get()));
}

TEST_F(Decoders, EachGetsItsOptions)
{
    const CMediaType video = FakeVideoType(MEDIASUBTYPE_YV12);
    const CMediaType audio = FakeAudioType();
    // Each case names the stream, the decoder class expected for it, that decoder's output and the
    // full log. The order of options counts: the AC-3 decoder gets its gain both before and after
    // the two switches.
    const std::tuple<CMediaType, CLSID, CMediaType, CallLog> cases[] = {
        {FakeVideoType(SubtypeFromFourCC("WMV3")), CLSID_DMOWrapperFilter, video, {"video DMO 130"}},
        {FakeAudioType(0x161), CLSID_DMOWrapperFilter, audio, {"audio DMO 46"}},
        {FakeVideoType(MEDIASUBTYPE_dvsd), CLSID_DVVideoCodec, video, {"resolution 1000"}},
        {FakeAudioType(0x1600), ClassOf(component::kAacDecoder), audio, {"downmix 1"}},
        {FakeAudioType(0x2000),
         ClassOf(component::kAc3Decoder),
         audio,
         {"gain 6", "normalize 1", "auto gain 1", "gain 6"}},
    };
    for (const auto& [stream, decoderClass, output, options] : cases) {
        // The log is compared as a whole, so each case must begin without the options of the one
        // before. The decoder and the request have to be in place before the file is opened.
        StartOver();
        AddDecoder(decoderClass, output);
        Request(stream.majortype, 0, output);
        EXPECT_OK(OpenFile({stream}));
        EXPECT_EQ(options, log);
    }
}

} // namespace
