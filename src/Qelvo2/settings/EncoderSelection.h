#pragma once

#include "Qelvo2/settings/Caption.h"
#include "Qelvo2/settings/LockedVector.h"

/// The video or the audio side of a file: the settings of every encoder that was asked for, and which one is in use.
/// The list starts empty. A document may put objects of any class into it.
class CEncoderSelection : public WithFacets<CPSCommonPropertyInfo, CPSCommonPropertyDependencies, CLockedVector> {
public:
    explicit CEncoderSelection(const Caption& caption);

    PropertyKind GetPropertyKind() const override { return PropertyKind::EncoderSelection; }

    HRESULT SetDefaultChoice(int32_t) override { return E_NOTIMPL; }
    /// Unless the search is by display name, what is not found is created from its class name and appended.
    CPSDOM* GetItemByName(const char* name, int32_t occurrence, MatchMode mode) override;
    /// What is not found is created and appended; E_OUTOFMEMORY when no class has that name.
    HRESULT SelectItemByName(const char* name, int32_t occurrence, MatchMode mode) override;

    /// Null when nothing is chosen.
    CPSDOM* GetChosenItem() const;

    /// Null also when the chosen item is no Encoder, which may be a base of several encoder classes.
    template <class Encoder>
    Encoder* GetChosen() const
    {
        return DomCast<Encoder>(GetChosenItem());
    }

    /// Chooses the settings of one encoder class, which are added when missing. Null when that fails.
    template <class Encoder>
    Encoder* Select(std::string_view className = Encoder::kClassName)
    {
        AutoLock lock(m_lock);
        const HRESULT result = SelectItemByName(std::string(className).c_str(), 0, MatchMode::ClassName);
        return SUCCEEDED(result) ? GetChosen<Encoder>() : nullptr;
    }

    CPSPropertiesVectorImpl vEncoders;
    PROP_BOOL bDirectStream; ///< Copies the source's stream instead of encoding it.

protected:
    static void AddSelectionMembers(CPSPropertyMap& map);

private:
    CPSPropertiesVectorImpl& Items() override { return vEncoders; }

    HRESULT AppendNew(const char* className);
};
