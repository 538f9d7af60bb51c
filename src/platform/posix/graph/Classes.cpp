/*
 * Maps the class identifiers of the graph's own classes to functions that create them.
 * GetGraphClassObject hands the table to the shared factory code, so a further class needs just a
 * row here.
 */
#include "platform/posix/graph/Classes.h"

#include "platform/filterbase/FactoryTemplate.h"
#include "platform/posix/graph/CaptureGraphBuilder.h"
#include "platform/posix/graph/DmoWrapper.h"
#include "platform/posix/graph/FilterGraph.h"
#include "platform/posix/graph/FilterMapper.h"

namespace {

// Gives each class a plain function whose address fits the table. The class must derive from
// CUnknown and take the outer object in its constructor.
template <class Class>
CUnknown* Create(IUnknown* outer, HRESULT*)
{
    return new Class(outer);
}

constexpr CFactoryTemplate kClasses[] = {
    {.clsid = &CLSID_FilterGraph, .create = Create<CFilterGraph>},
    {.clsid = &CLSID_FilterMapper2, .create = Create<CFilterMapper>},
    {.clsid = &CLSID_CaptureGraphBuilder2, .create = Create<CCaptureGraphBuilder>},
    {.clsid = &CLSID_DMOWrapperFilter, .create = Create<CDmoWrapper>},
};

} // namespace

HRESULT GetGraphClassObject(REFCLSID clsid, REFIID iid, void** factory)
{
    return GetTemplateClassObject(kClasses, clsid, iid, factory);
}
