#include "Qelvo2/components/MetaInfoResource.h"

#include "platform/support/Module.h"
#include "platform/support/Owned.h"

namespace {

constexpr char kResourceName[] = "MCDMETAINFO";
constexpr WORD kUsEnglish = 1033;
constexpr DWORD kSmallestResource = 32;

HRSRC FindEnvelope(HMODULE module)
{
    // Modules have it either way round: with the name as its type, or as raw data of that name.
    const HRSRC resource = FindResourceExA(module, kResourceName, RT_RCDATA, kUsEnglish);
    return resource ? resource : FindResourceA(module, kResourceName, RT_RCDATA);
}

} // namespace

HRESULT CMetaInfoResourceReader::ReadFromModule(HMODULE module)
{
    m_envelope = CAlignedByteBuffer();
    RETURN_IF_NULL(module);
    const HRSRC resource = FindEnvelope(module);
    RETURN_HR_IF(E_FAIL, !resource);

    const auto* bytes = static_cast<const uint8_t*>(LockResource(LoadResource(module, resource)));
    const DWORD size = SizeofResource(module, resource);
    RETURN_HR_IF(E_FAIL, !bytes || size < kSmallestResource);
    m_envelope.assign(bytes, bytes + size);
    return S_OK;
}

HRESULT CMetaInfoResourceReader::ReadFromOwnModule()
{
    return SUCCEEDED(ReadFromModule(GetThisModule())) ? S_OK : E_FAIL;
}

HRESULT CMetaInfoResourceReader::ReadFromFile(const wchar_t* path)
{
    const OwnedModule module(LoadLibraryW(path));
    return SUCCEEDED(ReadFromModule(module.Get())) ? S_OK : E_FAIL;
}
