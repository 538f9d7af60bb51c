// The list facet of objects that offer alternatives. An index outside a list, such as -1, names no item.
#pragma once

#include "Qelvo2/propsys/Dom.h"

#include <vector>

class PROP_ENUM_ENTRY;

/// Stands for "no value" among 32-bit values.
inline constexpr int32_t kNoValue = static_cast<int32_t>(0x80000001);

enum class MatchMode : int32_t { ClassName = 0, DisplayName = 1 };

/// The operations by name work through GetItem, GetCount and SetChoice. `occurrence` counts the matches from 0.
class CPSStaticListBase {
public:
    virtual ~CPSStaticListBase() = default;

    virtual CPSDOM* GetItem(int32_t index) const = 0;
    virtual int32_t GetCount() const = 0;
    virtual int32_t GetDefaultChoice() const = 0;
    virtual HRESULT SetDefaultChoice(int32_t index) = 0;
    virtual int32_t GetChoice() const = 0;
    virtual HRESULT SetChoice(int32_t index) = 0;

    /// These two reach every item of a class, but only the first with a display name. No match is S_OK.
    virtual HRESULT SetItemVisibleByName(const char* name, bool visible, MatchMode mode);
    virtual HRESULT SetItemChangeableByName(const char* name, bool changeable, MatchMode mode);

    virtual CPSDOM* GetItemByName(const char* name, int32_t occurrence, MatchMode mode);
    /// E_FAIL when there is no such item.
    virtual HRESULT SelectItemByName(const char* name, int32_t occurrence, MatchMode mode);

protected:
    bool HasIndex(int32_t index) const { return index >= 0 && index < GetCount(); }
};

/// A list of members of the object that has the facet, with no choice among them.
class CPSStaticListBaseImpl : public CPSStaticListBase {
public:
    CPSStaticListBaseImpl() = default;
    // Each object lists its own members.
    CPSStaticListBaseImpl(const CPSStaticListBaseImpl&) = delete;
    CPSStaticListBaseImpl& operator=(const CPSStaticListBaseImpl&) { return *this; }

    CPSDOM* GetItem(int32_t index) const override;
    int32_t GetCount() const override { return static_cast<int32_t>(m_items.size()); }
    int32_t GetDefaultChoice() const override { return 0; }
    HRESULT SetDefaultChoice(int32_t) override { return E_NOTIMPL; }
    int32_t GetChoice() const override { return 0; }
    HRESULT SetChoice(int32_t) override { return E_NOTIMPL; }

protected:
    /// For the constructor. Choices are persisted as indices, so the order is part of the file format.
    void BuildItemList(std::vector<CPSDOM*> items) { m_items = std::move(items); }

private:
    std::vector<CPSDOM*> m_items;
};

/// Adds a stored choice and default. A class that persists them adds them to its map itself.
class CPSChoiceList : public CPSStaticListBaseImpl {
public:
    int32_t GetDefaultChoice() const override { return static_cast<int32_t>(dwDefPropIndex); }
    int32_t GetChoice() const override { return static_cast<int32_t>(dwUserChoice); }
    /// E_FAIL outside the list. Tells nobody.
    HRESULT SetChoice(int32_t index) override;

    uint32_t dwDefPropIndex = 0;
    uint32_t dwUserChoice = 0;
};

/// A list of PROP_ENUM_ENTRY items. Lookups by value take the first entry that has it.
class CPSStaticEnumertorList : public CPSChoiceList {
public:
    /// In an object that also has a change facet, notifies of a choice that differs.
    HRESULT SetChoice(int32_t index) override;

    /// The value of the chosen entry (`source` S_OK), else of the default one (S_FALSE), else kNoValue (E_FAIL).
    virtual int32_t GetChoiceValue(HRESULT* source = nullptr) const;
    /// These two give E_FAIL when no entry has the value.
    virtual HRESULT SetChoiceByValue(int32_t value);
    virtual HRESULT SetEntryVisibleByValue(int32_t value, bool visible);
    virtual PROP_ENUM_ENTRY* GetEntryByValue(int32_t value) const;

private:
    PROP_ENUM_ENTRY* GetEntry(int32_t index) const;
    int32_t IndexOfValue(int32_t value) const;
};
