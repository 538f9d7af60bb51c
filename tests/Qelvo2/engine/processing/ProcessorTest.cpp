/*
 * Checks how the processor turns the filters of a job's video streams into a chain of modules
 * behind the source pins. Fake modules take the place of the four real classes and append each
 * setter call to one shared string, so a test can compare settings and their order in one go.
 * Build reads the job and the source connections, and Output fetches the resulting pins for
 * comparison.
 */
#include "Qelvo2/engine/processing/Processor.h"

#include "Qelvo2/components/ComponentIds.h"
#include "Qelvo2/components/ComponentTable.h"
#include "Qelvo2/engine/job/JobEntry.h"
#include "Qelvo2/engine/job/ProcessingSettings.h"
#include "support/FakeFilter.h"
#include "support/Results.h"
#include "support/ScopedClass.h"

#include <zar9/filters/Transforms.h>

#include <list>

namespace {

// Writes a setter that logs its own name through #Name. A bool is widened to LONG, so true appears
// as 1.
#define RECORDED(Name, Type)                                                                                           \
    STDMETHODIMP Name(Type value) override                                                                             \
    {                                                                                                                  \
        return Record(#Name, value);                                                                                   \
    }
// A call to a reserved slot would put "Reserved=" and its number into the log and so break the
// comparison with the expected text.
#define UNUSED(slot)                                                                                                   \
    STDMETHODIMP Reserved##slot() override                                                                             \
    {                                                                                                                  \
        return Record("Reserved", slot);                                                                               \
    }

/// Any of the four modules. It writes down how it is configured.
class FakeModule : public Implements<FakeFilter, IZAR9VideoEnhancerControl, IZAR9VideoRotateControl,
                                     IZAR9Video3DControl, IZAR9VideoStabilisationControl> {
public:
    // All modules write to the same string, which therefore shows the order of calls across
    // modules too. The tests reach the pins through inputs[0] and outputs[0].
    explicit FakeModule(std::string& calls) : m_calls(calls) { AddPassThrough(); }

    STDMETHODIMP SetEnhancement(DWORD strength, DWORD flags, LONG, LONG, LONG, LONG) override
    {
        // One call leaves two entries, the strength and the flags. The four LONG values are not
        // logged.
        Record("SetEnhancement", strength);
        return Record("flags", flags);
    }
    // The path itself serves as the name of the entry, so L"temp" is logged as "temp=0".
    STDMETHODIMP SetTempPath(const WCHAR* path) override { return Record(Narrow(path).c_str(), 0); }

    // clang-format off
    RECORDED(SetRotationMode, LONG) RECORDED(SetFillMode, LONG) RECORDED(SetMode, LONG) RECORDED(SetFlip, bool)
    RECORDED(SetBrightness, LONG) RECORDED(SetDepthEffect, LONG) RECORDED(SetFrameOffset, LONG)
    RECORDED(SetFeatureCount, LONG) RECORDED(SetDrawMotion, bool) RECORDED(SetSecondPass, bool)
    RECORDED(SetStrength, LONG) RECORDED(SetResize, bool) RECORDED(SetPreview, bool) RECORDED(SetFastMode, bool)
    UNUSED(3) UNUSED(5) UNUSED(7) UNUSED(9) UNUSED(11) UNUSED(13) UNUSED(15) UNUSED(17) UNUSED(19)

private:
        // clang-format on
        HRESULT Record(const char* name, LONG value)
    {
        m_calls += FormatText("%s=%d ", name, int(value));
        return E_FAIL; // Which must not matter.
    }

    // Owned by the fixture, which has to outlive the module.
    std::string& m_calls;
};

// Makes one zone per document. No documents means a filter without zones, and a null document
// means a zone with nothing in its settings container.
CZAR9StreamProcessorFilter FilterOfType(int32_t type, std::initializer_list<const CPSDOM*> zoneDocuments = {})
{
    CZAR9StreamProcessorFilter filter;
    filter.m_eFilterType = type;
    for (const CPSDOM* document : zoneDocuments) {
        CZAR9StreamProcessorFilterZone zone;
        zone.m_ocFormatSettings.SetObjectCopy(document);
        filter.m_vZones.AddCopy(zone);
    }
    return filter;
}

// Holds a source with one video pin, the job and the processor under test. A test adds streams and
// further pins, then calls Build.
class Processor : public testing::Test {
protected:
    Processor()
    {
        RegisterJobClasses();
        for (const GUID& id :
             {component::kVideoEnhancer, component::kVideoRotator, component::kVideo3D, component::kVideoStabiliser}) {
            // The component table supplies the class to replace, and the factory notes each module
            // as it is created, so modules is in order of creation. Those pointers hold no
            // reference.
            classes.emplace_back(CComponentIDTable::Find(id)->clsid,
                                 [this] { return modules.emplace_back(new FakeModule(calls)); });
        }
        root.GetGraph()->AddFilter(source.Get());
        AddSourcePin(FakeVideoType(MEDIASUBTYPE_YV12));
    }

    void AddSourcePin(const CMediaType& type)
    {
        StreamSelector selector;
        // The index counts within one major type and must be read before the new connection is
        // added: a second video pin gets 1, while the first audio pin gets 0.
        selector.SetIndex(uint16_t(connections.GetCount(type.majortype)));
        connections.Add(&source->AddOutput({type}), selector, type.majortype, type);
    }

    void AddVideoStream(std::initializer_list<CZAR9StreamProcessorFilter> filters)
    {
        CQelvoBEDestStream stream;
        for (const CZAR9StreamProcessorFilter& filter : filters)
            stream.oStreamProcessor.AddFilter(filter);
        job.AddVideoStream(stream);
    }

    IPin* Output(REFGUID kind, uint32_t index = 0) const
    {
        ComPtr<IPin> pin;
        CQVMediaType type;
        processor.GetOutputConnections().GetConnection(pin, type, nullptr, kind, index);
        // The local reference ends here, so the pointer is good for comparing pins that their
        // filter keeps alive. It is null if no connection was found.
        return pin.Get();
    }

    // Members are destroyed in reverse order, so the processor goes before the root it points to,
    // and this string goes last.
    std::string calls;
    std::vector<FakeModule*> modules;
    std::list<ScopedClass> classes;
    CZAR9DSBaseObject root{L"Root", nullptr, nullptr, true};
    ComPtr<FakeFilter> source = Make<FakeFilter>();
    CZAR9ConnectonImpl connections;
    CQelvoBEJobEntry job;
    CQelvoBEProcessor processor{&root};
};

TEST_F(Processor, ChainsTheModulesAndConfiguresEachFromItsFirstZone)
{
    ZAR9VideoEnhancerSettingsDoc enhancer;
    enhancer.dwEnhancementStrength = 40;
    ZAR9VideoRotatorSettingsDoc rotator;
    rotator.eRotationMode = 2;
    rotator.eFillMode = 1;
    // It holds the defaults, so using this zone by mistake would log SetRotationMode=0.
    const ZAR9VideoRotatorSettingsDoc laterZone;
    ZAR9Video3DSettingsDoc depth;
    depth.nBrightness = 3;
    depth.nDepthEffect = 4;
    depth.bFlip = true;
    ZAR9VideoStabilisationSettingsDoc stabiliser;
    stabiliser.bstrTempPath = L"temp";
    AddVideoStream({FilterOfType(kFilterTypeEnhancer, {&enhancer}),
                    FilterOfType(kFilterTypeRotator, {&rotator, &laterZone}), FilterOfType(kFilterType3D, {&depth}),
                    FilterOfType(kFilterTypeStabilisation, {&stabiliser})});

    ASSERT_OK(processor.Build(&job, &connections));
    // Values not set above are the defaults of the documents, such as SetMode=8. Every setter
    // returns E_FAIL, yet Build succeeds and the remaining calls still follow.
    EXPECT_EQ(
        "SetEnhancement=40 flags=48 SetRotationMode=2 SetFillMode=1 "
        "SetMode=8 SetFlip=1 SetBrightness=3 SetDepthEffect=4 SetFrameOffset=1 SetFeatureCount=32 SetDrawMotion=0 "
        "SetFeatureCount=64 SetSecondPass=0 SetDrawMotion=0 SetResize=1 SetPreview=0 SetFastMode=1 SetMode=0 "
        "SetStrength=1 temp=0 ",
        calls);

    // Walks the chain from the source pin: each module's input must be connected to the output
    // before it, and the last output must be the one that the processor offers.
    IPin* upstream = source->outputs[0];
    for (const FakeModule* module : modules) {
        EXPECT_EQ(upstream, module->inputs[0]->Peer().Get());
        upstream = module->outputs[0];
    }
    EXPECT_EQ(upstream, Output(MEDIATYPE_Video));
}

TEST_F(Processor, AModuleWithoutAFittingDocumentKeepsItsDefaults)
{
    // A 3D document does not fit a rotator. Like a filter without zones or with an empty zone, it
    // leads to a module that is built but gets no setter calls.
    const ZAR9Video3DSettingsDoc other;
    AddVideoStream({FilterOfType(kFilterTypeRotator), FilterOfType(kFilterTypeRotator, {nullptr}),
                    FilterOfType(kFilterTypeRotator, {&other})});

    ASSERT_OK(processor.Build(&job, &connections));
    EXPECT_EQ(3u, modules.size());
    EXPECT_EQ("", calls);
}

TEST_F(Processor, EndsAtTheFirstStreamWithoutFilters)
{
    // Both streams have a pin. The first has no filters, which ends the work, so the second pin
    // comes out unprocessed despite its rotator.
    AddSourcePin(FakeVideoType(MEDIASUBTYPE_YV12));
    AddVideoStream({});
    AddVideoStream({FilterOfType(kFilterTypeRotator)});

    ASSERT_OK(processor.Build(&job, &connections));
    EXPECT_EQ(source->outputs[1], Output(MEDIATYPE_Video, 1));
}

TEST_F(Processor, ASecondPassKeepsTheModulesAndGainsTheAudio)
{
    AddVideoStream({FilterOfType(kFilterTypeRotator)});
    AddVideoStream({FilterOfType(kFilterTypeRotator)}); // The source has no pin for this one.
    ASSERT_OK(processor.Build(&job, &connections));

    // The second Build sees one more connection. It must reuse the rotator made before, and the
    // audio pin passes through as it is.
    AddSourcePin(FakeAudioType());
    ASSERT_OK(processor.Build(&job, &connections));
    ASSERT_EQ(1u, modules.size());
    EXPECT_EQ(modules[0]->outputs[0], Output(MEDIATYPE_Video));
    EXPECT_EQ(source->outputs[1], Output(MEDIATYPE_Audio));
}

TEST_F(Processor, RefusesFilterTypesThatHaveNoModule)
{
    for (const int32_t type : {7, 1002, kProcessorTypeVideo}) {
        // Without this the refused stream of the previous round would still come first and decide
        // the result.
        job.Clear();
        AddVideoStream({FilterOfType(type)});
        EXPECT_HR(E_INVALIDARG, processor.Build(&job, &connections)) << type;
    }
}

} // namespace
