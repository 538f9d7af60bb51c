#pragma once

#include "Qelvo2/components/ModuleDescriptor.h"
#include "Qelvo2/components/ModuleDocuments.h"
#include "Qelvo2/propsys/PathUtilities.h"
#include "platform/support/Lock.h"

#include <functional>

/// The description in this module's own resource; null when there is none or it is damaged.
std::unique_ptr<CPSDOM> ReadOwnDescription();

// A document has only empty texts where a table has null ones.
inline const WCHAR* NullIfEmpty(const std::wstring& text)
{
    return text.empty() ? nullptr : text.c_str();
}

inline const WCHAR* EmptyIfNull(const WCHAR* text)
{
    return text ? text : L"";
}

/// The run-time table of a module's classes: those that its description lists, else those of its static table, and
/// last the information class. Any thread may call Load; the table never changes after one has made it.
template <class Entry, class Document>
class CMetaInfoHolder {
public:
    using Descriptor = MCModuleDescriptor<Entry>;
    using DescriptionSource = std::function<std::unique_ptr<CPSDOM>()>;

    explicit CMetaInfoHolder(const Entry& informationEntry) : m_informationEntry(informationEntry)
    {
        // A document's constructor registers the classes of its parts.
        Document::CreateInstance();
    }
    virtual ~CMetaInfoHolder() = default;

    /// S_FALSE when the static table is used. A description without objects loads nothing and is S_OK.
    HRESULT Load(const Descriptor* descriptor, const DescriptionSource& readDescription = ReadOwnDescription)
    {
        RETURN_HR_IF(E_INVALIDARG, !descriptor || descriptor->size != kModuleDescriptorSize);
        const AutoLock lock(m_loading);
        RETURN_HR_IF(S_OK, !m_entries.empty());
        m_descriptor = *descriptor;

        std::unique_ptr<Document> document = DomCast<Document>(readDescription());
        std::vector<Entry> entries;
        if (!document || FAILED(ReadEntries(*document, entries)))
            return UseStaticEntries();
        RETURN_HR_IF(S_OK, entries.empty());

        RETURN_IF_FAILED(SetEntries(std::move(entries)));
        m_descriptor.canBeRegistered = document->m_bCanBeRegistered;
        m_document = std::move(document);
        return S_OK;
    }

    /// The descriptor as loaded, with the can-be-registered flag of the description if that is in use.
    const Descriptor& GetDescriptor() const { return m_descriptor; }

    /// Describes the static table, whichever one is in use.
    HRESULT Describe(Document& document) const
    {
        RETURN_IF_FAILED(GetModuleFilePath(document.m_wsModuleName, CaseMode::Upper, false));
        document.m_guidModuleID = m_descriptor.moduleId;
        document.m_bCanBeRegistered = m_descriptor.canBeRegistered;
        for (const Entry& entry : m_descriptor.staticEntries) {
            if (std::unique_ptr<CPSDOM> object = DescribeEntry(entry))
                RETURN_IF_FAILED(document.AddObject(std::move(object)));
        }
        return S_OK;
    }

    static const Entry* FindIn(std::span<const Entry> entries, REFCLSID clsid)
    {
        for (const Entry& entry : entries) {
            if (entry.clsid && *entry.clsid == clsid)
                return &entry;
        }
        return nullptr;
    }

protected:
    /// Leaves the entry empty for an item of a class that does not belong in the list. The entry may point into the
    /// item, which lives as long as the table.
    virtual HRESULT FillEntry(Entry& entry, const CPSDOM& item) = 0;
    /// Null leaves the entry out.
    virtual std::unique_ptr<CPSDOM> DescribeEntry(const Entry& entry) const = 0;

    std::span<const Entry> LoadedEntries(const Descriptor& descriptor)
    {
        return SUCCEEDED(Load(&descriptor)) ? std::span<const Entry>(m_entries) : std::span<const Entry>();
    }

    /// Gives the entry the class ID that the item publishes; null when the item names no built-in class.
    const Entry* Publish(Entry& entry, const CMDCClassDocBase& item) const
    {
        const Entry* builtIn = FindIn(m_descriptor.staticEntries, item.m_guidObjectID);
        entry.clsid = &item.m_guidClassID;
        entry.create = builtIn ? builtIn->create : nullptr;
        return builtIn;
    }

    /// The run-time entry whose objects the built-in class of that ID creates, whichever table is in use.
    const Entry* FindByObjectId(const Descriptor& descriptor, REFGUID objectId)
    {
        const std::span<const Entry> entries = LoadedEntries(descriptor);
        if (entries.empty() || !m_document)
            return FindIn(entries, objectId);
        for (int32_t index = 0; index < m_document->GetObjectCount(); ++index) {
            const auto* item = DomCast<CMDCClassDocBase>(m_document->GetObjectAt(index));
            if (entries[index].clsid && item->m_guidObjectID == objectId)
                return &entries[index];
        }
        return nullptr;
    }

    /// Null while a description is in use.
    const Entry* FindStaticEntry(REFCLSID clsid) const { return m_document ? nullptr : FindIn(m_entries, clsid); }

private:
    HRESULT ReadEntries(const Document& document, std::vector<Entry>& entries)
    {
        for (int32_t index = 0; index < document.GetObjectCount(); ++index)
            RETURN_IF_FAILED(FillEntry(entries.emplace_back(), *document.GetObjectAt(index)));
        return S_OK;
    }

    HRESULT UseStaticEntries()
    {
        const std::span<const Entry> entries = m_descriptor.staticEntries;
        RETURN_HR_IF(E_FAIL, !entries.data());
        RETURN_IF_FAILED(SetEntries({entries.begin(), entries.end()}));
        return S_FALSE;
    }

    HRESULT SetEntries(std::vector<Entry> entries)
    {
        entries.push_back(m_informationEntry);
        RETURN_HR_IF(E_INVALIDARG, std::ssize(entries) > m_descriptor.capacity);
        m_entries = std::move(entries);
        return S_OK;
    }

    const Entry m_informationEntry;
    CriticalSection m_loading;
    Descriptor m_descriptor{.canBeRegistered = false};
    std::unique_ptr<Document> m_document;
    std::vector<Entry> m_entries;
};
