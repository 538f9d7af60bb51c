#include "Qelvo2/MediaConverter/WarmUp.h"

#include "Qelvo2/engine/job/JobEntry.h"
#include "Qelvo2/settings/Registration.h"

void WarmUpPropertyClasses()
{
    [[maybe_unused]] static const bool done = [] {
        WarmUpObjectContainer();
        RegisterSettingsClasses();
        RegisterJobClasses();
        return true;
    }();
}
