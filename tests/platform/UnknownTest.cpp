/*
 * Checks how a COM object built on CUnknown keeps its module loaded, and how an aggregated one
 * shares its owner's identity and reference count.
 */
#include "platform/filterbase/Unknown.h"

#include "support/Results.h"
#include "support/ScopedClass.h"

namespace {

constexpr CLSID kThingClass = "{7D1B7C20-52F1-4B0E-9A55-0C4C2A6D9E01}"_guid;

class Thing : public Implements<CUnknown, IPersist> {
public:
    using Implements::Implements;
    STDMETHODIMP GetClassID(CLSID*) override { return E_NOTIMPL; }
};

} // namespace

TEST(Unknown, AnObjectKeepsItsModuleLoaded)
{
    ComPtr<IPersist> thing;
    {
        const ScopedClass registered(kThingClass, [] { return new Thing; });
        ComPtr<IDispatch> lacking;
        EXPECT_HR(E_NOINTERFACE, CreateComInstance(kThingClass, lacking));
        ASSERT_OK(CreateComInstance(kThingClass, thing));
    }
    EXPECT_FALSE(CanUnloadModule());
    // The class is no longer registered, and the failed call empties `thing`. That drops the last
    // reference, so the module may go.
    EXPECT_HR(REGDB_E_CLASSNOTREG, CreateComInstance(kThingClass, thing));
    EXPECT_TRUE(CanUnloadModule());
}

TEST(Unknown, AnAggregatedObjectAnswersAsItsOwner)
{
    const auto outer = Make<Thing>();
    Thing inner(outer->GetOwner());
    EXPECT_TRUE(IsSameObject(&inner, outer.Get()));
    // The count is the owner's: 1 from Make, 2 here, and 1 again after the Release.
    EXPECT_EQ(2u, inner.AddRef());
    EXPECT_EQ(1u, outer->Release());
}
