#pragma once

#include "Qelvo2/propsys/Persistable.h"
#include "Qelvo2/propsys/StaticList.h"

/// A list facet that owns its items.
class CPSPropertiesVector : public CPSStaticListBase {
public:
    /// An item that is refused is deleted.
    virtual HRESULT AddItem(std::unique_ptr<CPSDOM> item) = 0;
    virtual HRESULT RemoveAllItems() = 0;
    virtual HRESULT RemoveItem(int32_t index) = 0;

    /// Null when the list refuses it.
    template <class Class>
    Class* AddNewItem()
    {
        return SUCCEEDED(AddItem(std::make_unique<Class>())) ? GetItemAs<Class>(GetCount() - 1) : nullptr;
    }

    /// Null outside the list and for an item of another class.
    template <class Class>
    Class* GetItemAs(int32_t index) const
    {
        return DomCast<Class>(GetItem(index));
    }

    /// The items that are a Class, in order.
    template <class Class>
    std::vector<Class*> ItemsOf() const
    {
        std::vector<Class*> items;
        for (int32_t index = 0; index < GetCount(); ++index) {
            if (Class* item = GetItemAs<Class>(index))
                items.push_back(item);
        }
        return items;
    }
};

/// A member that holds objects of any registered classes. Only a vector that is as constructed takes items from XML.
class CPSPropertiesVectorImpl : public Persistable<CPSPropertiesVectorImpl>, public CPSPropertiesVector {
public:
    static constexpr std::string_view kClassName = "CPSPropertiesVectorImpl";
    static void BuildPropertyMap(CPSPropertyMap& map);

    /// The element name of an item has four digits for its index.
    static constexpr int32_t kMaxItems = 10'000;
    static constexpr int32_t kNoChoice = -1;

    CPSPropertiesVectorImpl();
    CPSPropertiesVectorImpl(const CPSPropertiesVectorImpl& source);
    /// Appends copies of the source's items to those already here, and takes over its choice but not its default.
    CPSPropertiesVectorImpl& operator=(const CPSPropertiesVectorImpl& source);

    const CPSPropertyMap& GetPropertyMapForWrite() const override;
    CPSPropertiesVector* GetPropertiesVector() override { return this; }

    CPSDOM* GetItem(int32_t index) const override;
    int32_t GetCount() const override { return static_cast<int32_t>(m_items.size()); }
    int32_t GetDefaultChoice() const override;
    HRESULT SetDefaultChoice(int32_t index) override;
    int32_t GetChoice() const override;
    HRESULT SetChoice(int32_t index) override;
    HRESULT SelectItemByName(const char* name, int32_t occurrence, MatchMode mode) override;

    /// E_POINTER for null, E_FAIL for a full list.
    HRESULT AddItem(std::unique_ptr<CPSDOM> item) override;
    HRESULT RemoveAllItems() override;
    /// The choices keep their indices as far as the list still reaches.
    HRESULT RemoveItem(int32_t index) override;

private:
    class CPSPropertyImplVector;

    void ClampChoices() const;

    // Reading takes them unchecked; they are brought into the list when next used.
    mutable int32_t m_lChoice = kNoChoice;
    mutable int32_t m_lDefChoice = kNoChoice;
    std::vector<std::unique_ptr<CPSDOM>> m_items;
    bool m_readsItems = true;
};
