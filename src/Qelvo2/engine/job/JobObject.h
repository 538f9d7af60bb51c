// What the classes of a job document have in common.
#pragma once

#include "Qelvo2/propsys/PropertiesVector.h"
#include "platform/support/Lock.h"

#include <algorithm>

/// A list that is meant to hold one class, although a document can put any class into it.
template <class Item>
class CJobList : public CPSPropertiesVectorImpl {
public:
    CJobList() = default;
    CJobList(const CJobList&) = default;
    CJobList& operator=(const CJobList& other)
    {
        if (this != &other) {
            RemoveAllItems();
            CPSPropertiesVectorImpl::operator=(other);
        }
        return *this;
    }

    HRESULT AddCopy(const Item& item) { return AddItem(std::make_unique<Item>(item)); }
    uint32_t Size() const { return static_cast<uint32_t>(GetCount()); }
    /// Null past the end and for an item of another class.
    Item* At(uint32_t index) const { return GetItemAs<Item>(static_cast<int32_t>(index)); }
    std::vector<Item*> Items() const { return ItemsOf<Item>(); }

    bool HoldsOnlyItems() const { return Items().size() == Size(); }
    template <class Predicate>
    bool HoldsOnlyItems(Predicate passes) const
    {
        return HoldsOnlyItems() && std::ranges::all_of(Items(), passes);
    }
};

/// A part of a job, with a lock that its operations take. Where two are held, the outer object's comes first.
/// What a getter hands out stays the object's. Nobody may change an object while it is being copied.
class CJobObject : public CPSDOM {
public:
    CJobObject() = default;
    CJobObject(const CJobObject&) : CPSDOM() {}
    CJobObject& operator=(const CJobObject&) { return *this; }

    /// For those who use the public members of an object that other threads can reach.
    [[nodiscard]] AutoLock Lock() const { return AutoLock(m_lock); }

protected:
    // Members as the operations of a job hand them in and out, each under the lock.

    HRESULT SetName(std::wstring& member, const wchar_t* name)
    {
        const auto lock = Lock();
        member = name ? name : L"";
        return name ? S_OK : E_POINTER;
    }

    const wchar_t* NameOrNull(const std::wstring& member) const
    {
        const auto lock = Lock();
        return member.empty() ? nullptr : member.c_str();
    }

    template <class Item>
    HRESULT AddCopyTo(CJobList<Item>& list, const Item& item)
    {
        const auto lock = Lock();
        return list.AddCopy(item);
    }

    template <class Item>
    Item* ItemAt(const CJobList<Item>& list, uint32_t index) const
    {
        const auto lock = Lock();
        return list.At(index);
    }

    template <class Item>
    uint32_t SizeOf(const CJobList<Item>& list) const
    {
        const auto lock = Lock();
        return list.Size();
    }

private:
    mutable CriticalSection m_lock;
};
