/*
 * Stores tags under a lock and copies them out into the caller's buffers. Entries are only
 * appended or changed in place, so an index keeps naming the same tag until Clear or an
 * assignment.
 */
#include "Qelvo2/engine/job/MediaComment.h"

#include "platform/support/Result.h"

#include <algorithm>

namespace {

bool ContinuesCharacter(char byte)
{
    // UTF-8 bytes of the form 10xxxxxx continue a character: 0xA9 does, 0xC3 does not.
    return (byte & 0xC0) == 0x80;
}

void CopyWholeCharacters(const std::string& text, char* buffer, size_t size)
{
    if (size == 0 || size > INT32_MAX)
        return;

    // One byte is kept for the terminator. With the bytes 61 C3 A9 and size 3, length starts at 2,
    // where A9 continues a character, and drops to 1, so only 61 is copied. When the whole text
    // fits, text[length] is the string's own terminator and the loop ends at once.
    size_t length = std::min(text.size(), size - 1);
    while (length > 0 && ContinuesCharacter(text[length]))
        --length;
    buffer[text.copy(buffer, length)] = '\0';
}

} // namespace

CQelvoMediaComment& CQelvoMediaComment::operator=(const CQelvoMediaComment& other)
{
    // Copied before this object's lock is taken, so the two locks are never held together. Two
    // objects assigned to each other on two threads cannot deadlock, and self-assignment works.
    std::vector<Entry> entries = other.CopyEntries();
    const AutoLock lock(m_lock);
    m_entries = std::move(entries);
    return *this;
}

HRESULT CQelvoMediaComment::SetValue(const char* name, const char* value)
{
    RETURN_IF_NULL(name, value);
    const AutoLock lock(m_lock);
    if (const auto entry = std::ranges::find(m_entries, name, &Entry::name); entry != m_entries.end())
        entry->value = value;
    else
        m_entries.push_back({name, value});
    return S_OK;
}

HRESULT CQelvoMediaComment::Clear()
{
    const AutoLock lock(m_lock);
    m_entries.clear();
    return S_OK;
}

HRESULT CQelvoMediaComment::GetValue(const char* name, char* buffer, size_t size) const
{
    RETURN_IF_NULL(name, buffer);
    const AutoLock lock(m_lock);
    RETURN_HR_IF(E_FAIL, m_entries.empty());
    const auto entry = std::ranges::find(m_entries, name, &Entry::name);
    RETURN_HR_IF(E_INVALIDARG, entry == m_entries.end());
    CopyWholeCharacters(entry->value, buffer, size);
    return S_OK;
}

HRESULT CQelvoMediaComment::GetItem(ULONG index, char* name, size_t nameSize, char* value, size_t valueSize) const
{
    RETURN_IF_NULL(name, value);
    const AutoLock lock(m_lock);
    // The list may have shrunk since GetCount, as each call takes the lock for itself.
    RETURN_HR_IF(E_FAIL, index >= m_entries.size());
    CopyWholeCharacters(m_entries[index].name, name, nameSize);
    CopyWholeCharacters(m_entries[index].value, value, valueSize);
    return S_OK;
}

HRESULT CQelvoMediaComment::GetCount(ULONG* count) const
{
    RETURN_IF_NULL(count);
    const AutoLock lock(m_lock);
    *count = static_cast<ULONG>(m_entries.size());
    return S_OK;
}

std::vector<CQelvoMediaComment::Entry> CQelvoMediaComment::CopyEntries() const
{
    const AutoLock lock(m_lock);
    return m_entries;
}
