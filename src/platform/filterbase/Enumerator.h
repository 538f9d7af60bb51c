#pragma once

#include "platform/filterbase/Unknown.h"

#include <algorithm>
#include <memory>
#include <vector>

/// How an enumerator hands out an item that it holds. Specialise it for items that are not interface pointers.
template <class Held>
struct EnumeratedItem {
    static auto HandOut(Held item) { return item.Detach(); }
};

/// A COM enumerator over a snapshot, so that later changes to the collection cannot disturb it.
template <class Interface, class Held>
class CEnumerator : public Implements<CUnknown, Interface> {
public:
    using Items = std::vector<Held>;
    using Item = decltype(EnumeratedItem<Held>::HandOut(std::declval<Held>()));

    explicit CEnumerator(Items items, size_t position = 0) : m_items(std::move(items)), m_position(position) {}

    STDMETHODIMP Next(ULONG count, Item* items, ULONG* fetched) override
    try {
        RETURN_HR_IF(E_POINTER, count > 0 && !items);
        ULONG copied = 0;
        while (copied < count && m_position < m_items.size())
            items[copied++] = EnumeratedItem<Held>::HandOut(m_items[m_position++]);
        if (fetched)
            *fetched = copied;
        return copied == count ? S_OK : S_FALSE;
    }
    CATCH_RETURN()

    STDMETHODIMP Skip(ULONG count) override
    {
        const size_t skipped = std::min<size_t>(count, m_items.size() - m_position);
        m_position += skipped;
        return skipped == count ? S_OK : S_FALSE;
    }

    STDMETHODIMP Reset() override
    {
        m_position = 0;
        return S_OK;
    }

    STDMETHODIMP Clone(Interface** copy) override
    try {
        return Make<CEnumerator>(m_items, m_position).CopyTo(copy);
    }
    CATCH_RETURN()

protected:
    Items m_items;
    size_t m_position;
};
