#pragma once

#include "Qelvo2/components/MetaInfoHolder.h"

/// The classes of a COM server. Every operation that takes the descriptor loads the table first.
class CModuleMetaInfo : public CMetaInfoHolder<MCObjectEntry, CMDCComComponentXMLDoc> {
public:
    CModuleMetaInfo();

    std::span<const MCObjectEntry> GetObjects(const Descriptor& descriptor) { return LoadedEntries(descriptor); }

    /// How the built-in class of that ID is published; false, null and GUID_NULL when it is not.
    bool GetObjectCanBeRegistered(const Descriptor& descriptor, REFGUID objectId);
    const WCHAR* GetObjectFriendlyName(const Descriptor& descriptor, REFGUID objectId);
    CLSID GetObjectClassID(const Descriptor& descriptor, REFGUID objectId);

private:
    HRESULT FillEntry(MCObjectEntry& entry, const CPSDOM& item) override;
    std::unique_ptr<CPSDOM> DescribeEntry(const MCObjectEntry& entry) const override;
};

/// The holder of the module that this code is linked into.
CModuleMetaInfo& GetModuleMetaInfo();
