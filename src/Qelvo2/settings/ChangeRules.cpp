/*
 * Passes a change of a switch on to the group's ApplyRule, chosen by display name.
 */
#include "Qelvo2/settings/ChangeRules.h"

HRESULT CChangeRules::OnChange(CPSDOM* changed, int)
{
    RETURN_IF_NULL(changed);
    const CPSCommonPropertyInfo* info = changed->GetCommonInfo();
    const CPSCommonPropertyDependencies* dependencies = changed->GetDependencies();
    // A setting without dependents stops here, even if this object is its handler.
    RETURN_HR_IF(S_FALSE, !info || !dependencies || dependencies->GetDependentCount() == 0);
    return ApplyRule(info->GetName());
}

void CChangeRules::AddSwitch(CPSCommonPropertyDependencies& member, std::initializer_list<CPSDOM*> dependents)
{
    for (CPSDOM* dependent : dependents)
        member.AddDependent(dependent);
    member.SetOnChangeHandler(this);
}
