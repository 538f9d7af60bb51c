/*
 * Keeps a list of encoder settings that grows on demand: a lookup that finds nothing creates the
 * object from its class name and appends it. Lookup, creation and choice happen under one
 * reentrant lock, so the last item is still the new one when its index is taken.
 */
#include "Qelvo2/settings/EncoderSelection.h"

void CEncoderSelection::AddSelectionMembers(CPSPropertyMap& map)
{
    AddDisplayMembers(map);
    AddPropertyAccessor(map, "vEncoders", &CEncoderSelection::vEncoders);
    AddPropertyAccessor(map, "bDirectStream", &CEncoderSelection::bDirectStream);
}

CEncoderSelection::CEncoderSelection(const Caption& caption)
{
    SetCaption(*this, caption);
    InitFlag(bDirectStream, {{"Direct stream", 25880}, {"Accept the input stream without conversion.", 25881}});
}

CPSDOM* CEncoderSelection::GetItemByName(const char* name, int32_t occurrence, MatchMode mode)
{
    AutoLock lock(m_lock);
    CPSDOM* found = vEncoders.GetItemByName(name, occurrence, mode);
    if (found || !name || mode == MatchMode::DisplayName)
        return found;
    return SUCCEEDED(AppendNew(name)) ? GetItem(GetCount() - 1) : nullptr;
}

HRESULT CEncoderSelection::SelectItemByName(const char* name, int32_t occurrence, MatchMode mode)
{
    AutoLock lock(m_lock);
    RETURN_HR_IF(S_OK, SUCCEEDED(vEncoders.SelectItemByName(name, occurrence, mode)));
    // Unlike GetItemByName, this creates in every match mode, so the name is then taken as a class
    // name even if it was searched as a display name.
    RETURN_IF_FAILED(AppendNew(name));
    return SetChoice(GetCount() - 1);
}

CPSDOM* CEncoderSelection::GetChosenItem() const
{
    AutoLock lock(m_lock);
    return GetItem(GetChoice());
}

HRESULT CEncoderSelection::AppendNew(const char* className)
{
    GetPropertyMapForRead(); // Building it registers this side's encoder classes.
    std::unique_ptr<CPSDOM> encoder = CreateObjectByClassName(className);
    RETURN_HR_IF(E_OUTOFMEMORY, !encoder);
    return SUCCEEDED(vEncoders.AddItem(std::move(encoder))) ? S_OK : E_FAIL;
}
