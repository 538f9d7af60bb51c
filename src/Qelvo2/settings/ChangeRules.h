#pragma once

#include "Qelvo2/propsys/Facets.h"

#include <initializer_list>

/// The handler of a group in which some members, the switches, govern others.
/// No rule runs while an object is constructed or read.
class CChangeRules : public CPSCommonPropertyDependenciesOnChange {
public:
    /// S_FALSE for an object that is no switch.
    HRESULT OnChange(CPSDOM* changed, int reason) final;

protected:
    ~CChangeRules() = default;

    void AddSwitch(CPSCommonPropertyDependencies& member, std::initializer_list<CPSDOM*> dependents);

    /// S_FALSE when there is no such rule. Display names come from documents, which can give any name to any switch,
    /// so a rule reads the group's own members and must not notify a switch in its turn.
    virtual HRESULT ApplyRule(std::string_view displayName) = 0;
};
