#pragma once

#include "platform/Win32.h"
#include "platform/support/Lock.h"

#include <string>
#include <vector>

/// The tags of a job: pairs of name and value in UTF-8, in the order in which the names were first set.
/// They are no part of the job document.
class CQelvoMediaComment {
public:
    CQelvoMediaComment() = default;
    CQelvoMediaComment(const CQelvoMediaComment& other) : m_entries(other.CopyEntries()) {}
    CQelvoMediaComment& operator=(const CQelvoMediaComment& other);

    /// Names compare byte for byte; a second value for a name replaces the first.
    HRESULT SetValue(const char* name, const char* value);
    HRESULT Clear();

    // A text that does not fit its buffer is cut between two characters, and that is still S_OK.

    /// E_FAIL when there are no tags at all, E_INVALIDARG when none has the name.
    HRESULT GetValue(const char* name, char* buffer, size_t size) const;
    HRESULT GetItem(ULONG index, char* name, size_t nameSize, char* value, size_t valueSize) const;
    HRESULT GetCount(ULONG* count) const;

private:
    struct Entry {
        std::string name;
        std::string value;
    };

    std::vector<Entry> CopyEntries() const;

    mutable CriticalSection m_lock;
    std::vector<Entry> m_entries;
};
