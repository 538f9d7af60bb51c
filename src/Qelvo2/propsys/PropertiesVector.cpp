#include "Qelvo2/propsys/PropertiesVector.h"

#include "Qelvo2/propsys/VectorOfStrings.h"
#include "Qelvo2/propsys/Xml.h"
#include "platform/support/Text.h"

#include <set>
#include <utility>

namespace {

/// The length of "v0000".
constexpr size_t kPrefixLength = 5;
constexpr size_t kLongestClassName = 74;
/// A listed name that does not sort after this one is no item's.
constexpr char kBeforeItemNames[] = "st";

std::string ItemName(size_t index, const CPSDOM& item)
{
    return FormatText("v%04d%s", static_cast<int>(index), item.GetClassName().c_str());
}

} // namespace

/// Persists the items: their names as one attribute, and each of them as a child element of its name.
class CPSPropertiesVectorImpl::CPSPropertyImplVector final : public CPSBaseProperty {
public:
    HRESULT Write(const CPSDOM& object, const std::string& name, CPSDOMWriter& writer) const override
    {
        const auto& items = static_cast<const CPSPropertiesVectorImpl&>(object).m_items;
        CPSVectorOfStrings names;
        for (size_t index = 0; index < items.size(); ++index)
            names.strings.push_back(ItemName(index, *items[index]));

        writer.SetAttribute(name, names.ToText());
        for (size_t index = 0; index < items.size(); ++index)
            WriteObjectToDOM(*items[index], names.strings[index], writer);
        return S_OK;
    }

    HRESULT Read(CPSDOM& object, const std::string& name, CPSDOMReader& reader) const override
    {
        auto& vector = static_cast<CPSPropertiesVectorImpl&>(object);
        if (!std::exchange(vector.m_readsItems, false))
            return S_OK;

        CPSVectorOfStrings listed;
        listed.Parse(reader.GetAttribute(name));
        // In the order of their numbers, and each once: repeats would multiply the work at every level of nesting.
        const std::set<std::string> names(listed.strings.begin(), listed.strings.end());
        for (auto next = names.upper_bound(kBeforeItemNames); next != names.end(); ++next)
            RETURN_IF_FAILED(ReadItem(vector, *next, reader));
        return S_OK;
    }

private:
    static HRESULT ReadItem(CPSPropertiesVectorImpl& vector, const std::string& name, CPSDOMReader& reader)
    {
        RETURN_HR_IF(E_FAIL, name.size() < kPrefixLength);
        std::unique_ptr<CPSDOM> item = CreateObjectByClassName(name.substr(kPrefixLength));
        RETURN_HR_IF(S_FALSE, !item);
        RETURN_HR_IF(E_FAIL, vector.GetCount() == kMaxItems);
        RETURN_IF_FAILED(ReadObjectFromDOM(*item, name, reader));
        vector.m_items.push_back(std::move(item));
        return S_OK;
    }
};

void CPSPropertiesVectorImpl::BuildPropertyMap(CPSPropertyMap& map)
{
    AddPropertyAccessor(map, "m_lChoice", &CPSPropertiesVectorImpl::m_lChoice);
    AddPropertyAccessor(map, "m_lDefChoice", &CPSPropertiesVectorImpl::m_lDefChoice);
    map["m_vsItemsName"] = std::make_unique<CPSPropertyImplVector>();
}

CPSPropertiesVectorImpl::CPSPropertiesVectorImpl()
{
    RegisterClasses<CPSPropertiesVectorImpl>();
}

CPSPropertiesVectorImpl::CPSPropertiesVectorImpl(const CPSPropertiesVectorImpl& source) : CPSPropertiesVectorImpl()
{
    *this = source;
}

CPSPropertiesVectorImpl& CPSPropertiesVectorImpl::operator=(const CPSPropertiesVectorImpl& source)
{
    if (this == &source)
        return *this;
    for (const auto& item : source.m_items) {
        if (std::unique_ptr<CPSDOM> copy; SUCCEEDED(CloneObjectViaXML(copy, item.get())))
            AddItem(std::move(copy));
    }
    m_lChoice = source.m_lChoice;
    return *this;
}

const CPSPropertyMap& CPSPropertiesVectorImpl::GetPropertyMapForWrite() const
{
    ClampChoices();
    return GetPropertyMap();
}

CPSDOM* CPSPropertiesVectorImpl::GetItem(int32_t index) const
{
    return HasIndex(index) ? m_items[index].get() : nullptr;
}

int32_t CPSPropertiesVectorImpl::GetDefaultChoice() const
{
    if (m_lDefChoice >= GetCount())
        m_lDefChoice = kNoChoice;
    return m_lDefChoice;
}

HRESULT CPSPropertiesVectorImpl::SetDefaultChoice(int32_t index)
{
    m_lDefChoice = HasIndex(index) ? index : kNoChoice;
    return HasIndex(index) ? S_OK : E_FAIL;
}

int32_t CPSPropertiesVectorImpl::GetChoice() const
{
    return !m_items.empty() && m_lChoice < GetCount() ? m_lChoice : kNoChoice;
}

HRESULT CPSPropertiesVectorImpl::SetChoice(int32_t index)
{
    RETURN_HR_IF(E_INVALIDARG, !HasIndex(index));
    m_lChoice = index;
    return S_OK;
}

HRESULT CPSPropertiesVectorImpl::SelectItemByName(const char* name, int32_t occurrence, MatchMode mode)
{
    return name ? CPSPropertiesVector::SelectItemByName(name, occurrence, mode) : S_OK;
}

HRESULT CPSPropertiesVectorImpl::AddItem(std::unique_ptr<CPSDOM> item)
{
    m_readsItems = false;
    RETURN_IF_NULL(item);
    ClampChoices();
    RETURN_HR_IF(HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER), item->GetClassName().size() > kLongestClassName);
    RETURN_HR_IF(E_FAIL, GetCount() == kMaxItems);
    m_items.push_back(std::move(item));
    return S_OK;
}

HRESULT CPSPropertiesVectorImpl::RemoveAllItems()
{
    m_readsItems = false;
    m_items.clear();
    return S_OK;
}

HRESULT CPSPropertiesVectorImpl::RemoveItem(int32_t index)
{
    m_readsItems = false;
    RETURN_HR_IF(E_INVALIDARG, !HasIndex(index));
    m_items.erase(m_items.begin() + index);
    ClampChoices();
    return S_OK;
}

void CPSPropertiesVectorImpl::ClampChoices() const
{
    for (int32_t* choice : {&m_lChoice, &m_lDefChoice}) {
        if (*choice >= GetCount())
            *choice = GetCount() - 1;
    }
}
