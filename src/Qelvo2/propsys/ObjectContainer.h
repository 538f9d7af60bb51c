#pragma once

#include "Qelvo2/propsys/Persistable.h"

/// A member that holds at most one object of any registered class.
/// Only a container that has neither been read nor been given an object takes one from XML.
class CQVBPSObjectContainer : public Persistable<CQVBPSObjectContainer> {
public:
    static constexpr std::string_view kClassName = "CQVBPSObjectContainer";
    static void BuildPropertyMap(CPSPropertyMap& map);

    CQVBPSObjectContainer();
    CQVBPSObjectContainer(const CQVBPSObjectContainer& other);
    CQVBPSObjectContainer& operator=(const CQVBPSObjectContainer& other);

    CPSDOM* GetObject() const { return m_object.get(); }

    /// Null also for an object of another class.
    template <class Class>
    Class* GetObjectAs() const
    {
        return DomCast<Class>(GetObject());
    }

    /// These two leave the container empty when they fail: E_POINTER for null, E_INVALIDARG for a nameless class.
    HRESULT SetObject(std::unique_ptr<CPSDOM> object);
    HRESULT SetObjectCopy(const CPSDOM* object);
    void Clear();

private:
    class CQVBPSObjectContainerProperty;

    std::string m_unknownTypeName; ///< Read from XML, and no class of that name could be created.
    std::unique_ptr<CPSDOM> m_object;
    bool m_readsObject = true;
};

void WarmUpObjectContainer();
