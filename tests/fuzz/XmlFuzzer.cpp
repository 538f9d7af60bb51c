// Any text that a host may pass as a job, a profile or a settings document.
#include "Qelvo2/components/FilterModuleDocuments.h"
#include "Qelvo2/components/ModuleDocuments.h"
#include "Qelvo2/engine/job/JobEntry.h"
#include "Qelvo2/propsys/Xml.h"
#include "Qelvo2/settings/ProfileLists.h"
#include "Qelvo2/settings/Registration.h"

extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size)
{
    RegisterSettingsClasses();
    RegisterJobClasses();
    InitComMetaInfoClasses();
    InitFilterMetaInfoClasses();

    std::unique_ptr<CPSDOM> object, copy;
    if (FAILED(ObjectFromXMLText(object, {data, size})))
        return 0;

    CloneObjectViaXML(copy, object.get());
    if (const auto* job = DomCast<CQelvoBEJobEntry>(object.get())) {
        job->HoldsExpectedClasses();
        job->GetDuration();
    }
    CZAR9BE1ProfileManager().AddItem(std::move(object));
    return 0;
}
