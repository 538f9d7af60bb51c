/*
 * Turns a constant table into the entries of an enumeration and into its persisted members. Both
 * use the row's position as index.
 */
#include "Qelvo2/settings/Enumeration.h"

CEnumeration::CEnumeration(const EnumTable& table)
{
    SetCaption(*this, table.caption);

    m_rows.reserve(table.rows.size());
    for (const EnumRow& row : table.rows) {
        m_rows.emplace_back(row.name.text, row.name.id, row.description.text, row.description.id, row.visible,
                            row.value.number);
    }

    // The pointers are taken only when m_rows is full, as growth could move the entries. With five
    // rows, one of them retired, items 0 to 3 can be chosen.
    std::vector<CPSDOM*> items;
    for (PROP_ENUM_ENTRY& entry : std::span(m_rows).first(m_rows.size() - table.retiredRows))
        items.push_back(&entry);
    BuildItemList(std::move(items));
    dwDefPropIndex = dwUserChoice = table.initialIndex;
}

void CEnumeration::AddTableMembers(CPSPropertyMap& map, const EnumTable& table)
{
    AddDisplayMembers(map);
    AddPropertyAccessor(map, table.defaultIndexKey, &CEnumeration::dwDefPropIndex);
    AddPropertyAccessor(map, "dwUserChoice", &CEnumeration::dwUserChoice);

    for (size_t index = 0; index < table.rows.size(); ++index) {
        // The accessor captures the index and not an entry, because one map serves many objects.
        if (const std::string_view key = table.rows[index].key; !key.empty())
            AddPropertyAccessor<CEnumeration>(
                map, key, [index](auto& owner) -> auto& { return owner.m_rows[index]; });
    }
}
