// What a property offers beside its value: texts for a user interface, and word of its changes.
#pragma once

#include "Qelvo2/propsys/Dom.h"

#include <vector>

// The values of hrVisible and hrChangeable.
inline constexpr int32_t kVisible = 0;
inline constexpr int32_t kHidden = 1;
inline constexpr int32_t kChangeable = 0;
inline constexpr int32_t kFixed = 1;

enum class ValueType : int32_t { None = -1, Number = 0, String = 1, WideString = 2, Flag = 3, Guid = 7 };

/// The display facet. String IDs name texts in the host's tables; 0 is none.
class CPSCommonPropertyInfo {
public:
    virtual ~CPSCommonPropertyInfo() = default;

    /// Adds the six members below to the map of a class that has this facet.
    static void AddDisplayMembers(CPSPropertyMap& map);

    const std::string& GetName() const { return sName; }
    const std::string& GetDescription() const { return sDescr; }
    uint32_t GetNameStringID() const { return dwNameSID; }
    uint32_t GetDescriptionStringID() const { return dwDescrSID; }
    virtual ValueType GetValueType() const { return ValueType::None; }
    int32_t GetVisible() const { return hrVisible; }
    virtual HRESULT SetVisible(bool visible);
    int32_t GetChangeable() const { return hrChangeable; }
    virtual HRESULT SetChangeable(bool changeable);
    virtual HRESULT Init(std::string_view name, uint32_t nameSID, std::string_view descr, uint32_t descrSID,
                         int32_t visible, int32_t changeable);

    std::string sName; ///< Change rules recognise a property by this name.
    uint32_t dwNameSID = 0;
    std::string sDescr;
    uint32_t dwDescrSID = 0;
    int32_t hrVisible = kVisible;
    int32_t hrChangeable = kChangeable;
};

/// Implemented by a settings object that has rules for changes of its members.
class CPSCommonPropertyDependenciesOnChange {
public:
    virtual HRESULT OnChange(CPSDOM* /*changed*/, int reason) { return reason; }

protected:
    ~CPSCommonPropertyDependenciesOnChange() = default;
};

/// The change facet. It points at its neighbours in one settings object, so nothing of it is persisted or copied.
class CPSCommonPropertyDependencies {
public:
    CPSCommonPropertyDependencies() = default;
    CPSCommonPropertyDependencies(const CPSCommonPropertyDependencies&) {}
    CPSCommonPropertyDependencies& operator=(const CPSCommonPropertyDependencies&) { return *this; }
    virtual ~CPSCommonPropertyDependencies() = default;

    /// The handler's result; S_FALSE without a handler.
    virtual HRESULT NotifyChanged(CPSDOM* changed);
    /// NotifyChanged with the object that this is a facet of; S_FALSE when there is none.
    virtual HRESULT NotifyOwnerChanged();

    /// Replaces the handler. Null leaves none and is E_POINTER.
    HRESULT SetOnChangeHandler(CPSCommonPropertyDependenciesOnChange* handler);
    /// E_INVALIDARG for an object without a change facet.
    HRESULT AddDependent(CPSDOM* dependent);
    int32_t GetDependentCount() const { return static_cast<int32_t>(m_dependents.size()); }

    void SetEnabled(bool enabled) { bEnabled = enabled; }
    bool IsEnabled() const { return bEnabled; }
    bool IsIndependent() const { return bIndependent; }

private:
    CPSCommonPropertyDependenciesOnChange* m_handler = nullptr;
    std::vector<CPSDOM*> m_dependents;
    bool bIndependent = true;
    bool bEnabled = true;
};
