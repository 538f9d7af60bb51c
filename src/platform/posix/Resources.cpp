#include "platform/posix/Errors.h"

#include <dlfcn.h>
#include <link.h>
#include <span>
#include <string>

struct ResourceNote {
    static constexpr size_t kAlignment = 4;
    static size_t Padded(size_t bytes) { return (bytes + kAlignment - 1) & ~(kAlignment - 1); }

    const char* Owner() const { return reinterpret_cast<const char*>(this + 1); }
    const char* Data() const { return Owner() + Padded(header.n_namesz); }
    const char* End() const { return Data() + Padded(header.n_descsz); }

    ElfW(Nhdr) header;
};

namespace {

constexpr ULONG_PTR kLargestNumber = 0xFFFF;

std::string NameOrNumber(LPCSTR id)
{
    const auto number = reinterpret_cast<ULONG_PTR>(id);
    return number <= kLargestNumber ? std::to_string(number) : id;
}

struct Search {
    const link_map* module;
    std::string owner; ///< With its terminator.
    WORD language;
    HRSRC found = nullptr;

    void LookThrough(const char* notes, const char* end)
    {
        while (!found && notes + sizeof(ResourceNote) <= end) {
            const auto* note = reinterpret_cast<HRSRC>(notes);
            notes = note->End();
            if (notes <= end && owner == std::string_view(note->Owner(), note->header.n_namesz) &&
                (language == 0 || language == note->header.n_type))
                found = note;
        }
    }
};

int SearchObject(dl_phdr_info* object, size_t, void* context)
{
    Search& search = *static_cast<Search*>(context);
    if (object->dlpi_addr != search.module->l_addr)
        return 0;
    for (const ElfW(Phdr) & segment : std::span(object->dlpi_phdr, object->dlpi_phnum)) {
        const auto* start = reinterpret_cast<const char*>(object->dlpi_addr + segment.p_vaddr);
        if (segment.p_type == PT_NOTE && segment.p_align == ResourceNote::kAlignment)
            search.LookThrough(start, start + segment.p_memsz);
    }
    return 1;
}

} // namespace

HRSRC FindResourceExA(HMODULE module, LPCSTR type, LPCSTR name, WORD language)
{
    Search search{nullptr, "zar9/" + NameOrNumber(type) + '/' + NameOrNumber(name) + '\0', language};
    if (!module || dlinfo(module, RTLD_DI_LINKMAP, &search.module) != 0)
        return Fail<HRSRC>(ERROR_INVALID_HANDLE);
    dl_iterate_phdr(SearchObject, &search);
    return search.found ? search.found : Fail<HRSRC>(ERROR_RESOURCE_NAME_NOT_FOUND);
}

HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type)
{
    return FindResourceExA(module, type, name, 0);
}

DWORD SizeofResource(HMODULE, HRSRC resource)
{
    return resource ? resource->header.n_descsz : Fail<DWORD>(ERROR_INVALID_HANDLE);
}

HGLOBAL LoadResource(HMODULE, HRSRC resource)
{
    return resource ? const_cast<char*>(resource->Data()) : Fail<HGLOBAL>(ERROR_INVALID_HANDLE);
}

void* LockResource(HGLOBAL loaded)
{
    return loaded;
}
