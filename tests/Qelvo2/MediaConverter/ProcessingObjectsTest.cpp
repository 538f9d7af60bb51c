/*
 * Tests the processor manager and the objects under it: chains hold filters, a filter has zones,
 * and a zone has settings. The fixture's helpers walk down that path, NewSettings by way of
 * NewZones and NewZones by way of NewFilter, so a test can begin at the level it needs. The
 * results are read back through the getters or as XML.
 */
#include "support/Server.h"

namespace {

using Settings = IZAR9MediaConverterFiltersSettings;

struct ProcessingObjects : testing::Test {
    ComPtr<IZAR9MediaConverterProcessorManager> manager =
        CreateServerObject<IZAR9MediaConverterProcessorManager>(CLSID_ZAR9MediaConverterProcessorManager);

    ComPtr<IZAR9MediaConverterFilter> NewFilter(LONG type)
    {
        ComPtr<IZAR9MediaConverterFilter> filter;
        EXPECT_OK(manager->CreateFilter(type, filter.Put()));
        return filter;
    }

    ComPtr<IZAR9MediaConverterFiltersSettingsZones> NewZones(LONG type)
    {
        ComPtr<IZAR9MediaConverterFiltersSettingsZones> zones;
        // The filter is released at the end of this statement, so the zones must be usable without
        // it. NewSettings relies on the same for its zones.
        EXPECT_OK(NewFilter(type)->GetZones(zones.Put()));
        return zones;
    }

    ComPtr<Settings> NewSettings(LONG type)
    {
        ComPtr<Settings> settings;
        EXPECT_OK(NewZones(type)->AddZone(0, 0, settings.Put()));
        return settings;
    }
};

std::vector<LONG> TypesIn(IZAR9MediaConverterProcessorJob& chain)
{
    LONG count = 0;
    // The call reports E_NOTIMPL but fills in the count, which the loop below depends on.
    EXPECT_HR(E_NOTIMPL, chain.GetFilterCount(&count));
    std::vector<LONG> types(count);
    for (LONG index = 0; index < count; ++index)
        EXPECT_OK(chain.GetFilterInfo(index, nullptr, nullptr, &types[index]));
    return types;
}

/// Calls a method as a host without our headers does.
template <class... Arguments>
HRESULT CallSlot(IUnknown* object, int slot, Arguments... arguments)
{
    using Method = HRESULT(STDMETHODCALLTYPE*)(IUnknown*, Arguments...);
    // The object begins with a pointer to its method table. Slots count from 0 and the first three
    // belong to IUnknown, so an interface's own methods start at 3 or later.
    return (*reinterpret_cast<Method* const*>(object))[slot](object, arguments...);
}

} // namespace

TEST_F(ProcessingObjects, AChainKeepsItsFiltersInOrder)
{
    ComPtr<IZAR9MediaConverterProcessorJob> chain;
    ComPtr<IZAR9MediaConverterFilter> filter;
    EXPECT_HR(E_NOTIMPL, manager->CreateFilter(1002, filter.Put()));
    EXPECT_HR(E_NOTIMPL, manager->CreateProcessor(2, chain.Put()));
    ASSERT_OK(manager->CreateProcessor(ZAR9_PROCESSOR_VIDEO, chain.Put()));
    // In an empty chain even index 0 is out of range, for inserting as well as for moving.
    EXPECT_HR(E_ACCESSDENIED, chain->MoveFilterUp(0));
    EXPECT_HR(E_INVALIDARG, chain->InsertFilter(0, NewFilter(1001).Get()));

    for (const LONG type : {1001, 1003, 1004})
        ASSERT_OK(chain->AddFilter(NewFilter(type).Get()));
    // The order goes from 1001, 1003, 1004 to 1001, 1005, 1003, 1004. Moving index 3 up swaps the
    // last two, and moving index 0 down swaps the first two.
    EXPECT_OK(chain->InsertFilter(1, NewFilter(1005).Get()));
    EXPECT_OK(chain->MoveFilterUp(3));
    EXPECT_OK(chain->MoveFilterDown(0));
    // A filter already at the end it is moved towards stays there, with S_FALSE; a bad index is an
    // error.
    EXPECT_HR(S_FALSE, chain->MoveFilterUp(0));
    EXPECT_HR(S_FALSE, chain->MoveFilterDown(3));
    EXPECT_HR(E_INVALIDARG, chain->MoveFilterDown(-1));
    EXPECT_EQ((std::vector<LONG>{1005, 1001, 1004, 1003}), TypesIn(*chain));

    ASSERT_OK(chain->GetFilter(0, filter.Put()));
    // Removal by object is refused even for a filter the chain has just given out; removal by
    // index works.
    EXPECT_HR(E_INVALIDARG, chain->RemoveFilter(filter.Get()));
    EXPECT_OK(chain->RemoveFilterAt(1));
    EXPECT_EQ((std::vector<LONG>{1005, 1004, 1003}), TypesIn(*chain));
}

TEST_F(ProcessingObjects, AZoneTakesOnlySettingsOfItsOwnKind)
{
    const auto zones = NewZones(ZAR9_FILTER_ROTATOR);
    const ComPtr<Settings> replacement = NewSettings(ZAR9_FILTER_ROTATOR);
    ComPtr<Settings> settings;
    EXPECT_HR(E_INVALIDARG, zones->SetZone(0, 5, 6, replacement.Get()));
    ASSERT_OK(zones->AddZone(1, 2, settings.Put()));
    ASSERT_OK(zones->AddZone(3, 4, settings.Put()));
    // The refused insertion must add nothing, or the indices used below would be off by one.
    EXPECT_HR(E_NOTIMPL, zones->InsertZone(1, 0, 0, settings.Put()));

    EXPECT_OK(zones->SetZone(1, 5, 6, replacement.Get()));
    // Settings for another filter leave the zone alone: it still has 5, 6 and the replacement when
    // read below.
    EXPECT_HR(E_INVALIDARG, zones->SetZone(1, 7, 8, NewSettings(ZAR9_FILTER_3D).Get()));
    EXPECT_OK(zones->RemoveZone(0));

    LONGLONG start = 0, end = 0;
    ASSERT_OK(zones->GetZone(0, &start, &end, settings.Put()));
    // Comparing pointers shows that the zone holds the very object it was given, not a copy.
    EXPECT_EQ(std::tuple(5, 6, replacement.Get()), std::tuple(start, end, settings.Get()));
    EXPECT_HR(E_INVALIDARG, zones->GetZone(1, nullptr, nullptr, nullptr));
}

TEST_F(ProcessingObjects, EverySetterSlotReachesItsMember)
{
    // Each setter is called with its own slot number as the value, so the XML shows which member
    // it reached: slot 6 gives eMode3D="6". A boolean member turns any of these numbers into true,
    // and members not set keep their defaults.
    const struct {
        LONG type;
        std::vector<int> setters;
        std::wstring xml;
    } cases[] = {
        {ZAR9_FILTER_3D,
         {6, 8, 10, 12, 14, 16},
         LR"(<ZAR9Video3DSettingsDoc bDrawMotion="false" bFlip="true" eMode3D="6" nBrightness="10" nDepthEffect="12" )"
         LR"(nFeatureCount="16" nFrameOffset="14" />)"},
        {ZAR9_FILTER_STABILISATION,
         {7, 9, 13, 15, 21},
         LR"(<ZAR9VideoStabilisationSettingsDoc bDrawMotion="false" bFastMode="true" bPreview="true" bResize="true" )"
         LR"(bSecondPass="true" bstrTempPath="" eStabMode="13" eStabStrength="15" nFeatureCount="7" />)"},
        {ZAR9_FILTER_ENHANCER,
         {7, 9},
         LR"(<ZAR9VideoEnhancerSettingsDoc bMakeAutoColorBalance="false" dwEnhancementStrength="7" />)"},
    };
    for (const auto& [type, setters, xml] : cases) {
        const ComPtr<Settings> settings = NewSettings(type);
        for (const int slot : setters)
            EXPECT_OK(CallSlot(settings.Get(), slot, slot));
        EXPECT_EQ(xml, XmlOf(settings));
    }
}

TEST_F(ProcessingObjects, SettingsTravelAsXmlWithTheirText)
{
    const auto from = NewSettings(ZAR9_FILTER_STABILISATION).TryAs<IZAR9MCFVideoStabilisationSettings>();
    const auto to = NewSettings(ZAR9_FILTER_STABILISATION).TryAs<IZAR9MCFVideoStabilisationSettings>();
    Bstr path;
    // A path that was never set is an error, not an empty text.
    EXPECT_HR(E_INVALIDARG, to->GetTempPath(path.Put()));
    ASSERT_OK(from->SetTempPath(In(L"\u0442\u0435\u043C\u043F")));
    ASSERT_OK(from->SetDrawMotion(VARIANT_TRUE));

    ASSERT_OK(to->SetXML(In(XmlOf(from))));
    // The refused document must not disturb the values loaded just before.
    EXPECT_HR(E_FAIL, to->SetXML(In(XmlOf(NewSettings(ZAR9_FILTER_ROTATOR)))));
    VARIANT_BOOL drawMotion = 0;
    EXPECT_OK(to->GetTempPath(path.Put()));
    EXPECT_OK(to->GetDrawMotion(&drawMotion));
    EXPECT_EQ(L"\u0442\u0435\u043C\u043F", path.View());
    // VARIANT_TRUE is -1, but the value comes back as 1, so a caller must test for nonzero.
    EXPECT_EQ(1, drawMotion);
}
