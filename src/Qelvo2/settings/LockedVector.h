#pragma once

#include "Qelvo2/propsys/PropertiesVector.h"
#include "platform/support/Lock.h"

/// The list facet of an object that keeps its items in a member vector. The lock guards the list, not the items.
class CLockedVector : public CPSPropertiesVector {
public:
    CPSDOM* GetItem(int32_t index) const override { return Locked()->GetItem(index); }
    int32_t GetCount() const override { return Locked()->GetCount(); }
    int32_t GetDefaultChoice() const override { return Locked()->GetDefaultChoice(); }
    HRESULT SetDefaultChoice(int32_t index) override { return Locked()->SetDefaultChoice(index); }
    int32_t GetChoice() const override { return Locked()->GetChoice(); }
    HRESULT SetChoice(int32_t index) override { return Locked()->SetChoice(index); }

    HRESULT SetItemVisibleByName(const char* name, bool visible, MatchMode mode) override
    {
        return Locked()->SetItemVisibleByName(name, visible, mode);
    }
    HRESULT SetItemChangeableByName(const char* name, bool changeable, MatchMode mode) override
    {
        return Locked()->SetItemChangeableByName(name, changeable, mode);
    }
    CPSDOM* GetItemByName(const char* name, int32_t occurrence, MatchMode mode) override
    {
        return Locked()->GetItemByName(name, occurrence, mode);
    }
    HRESULT SelectItemByName(const char* name, int32_t occurrence, MatchMode mode) override
    {
        return Locked()->SelectItemByName(name, occurrence, mode);
    }

    HRESULT AddItem(std::unique_ptr<CPSDOM> item) override { return Locked()->AddItem(std::move(item)); }
    HRESULT RemoveAllItems() override { return Locked()->RemoveAllItems(); }
    HRESULT RemoveItem(int32_t index) override { return Locked()->RemoveItem(index); }

protected:
    virtual CPSPropertiesVectorImpl& Items() = 0;

    mutable CriticalSection m_lock;

private:
    /// Holds the lock to the end of the expression that it stands in.
    struct LockedItems {
        CPSPropertiesVectorImpl* operator->() const { return &items; }

        AutoLock lock;
        CPSPropertiesVectorImpl& items;
    };

    LockedItems Locked() const { return {AutoLock(m_lock), const_cast<CLockedVector*>(this)->Items()}; }
};
