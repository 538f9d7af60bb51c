/*
 * Keeps a list of filters for the whole process and finds those that fit given media types.
 * Registration fills g_registered, which every mapper object shares under g_mutex. A search copies
 * that list together with the built-in filters, sorts it by merit and wraps each match in a
 * moniker. The moniker creates its filter when it is bound, so searching loads none.
 */
#include "platform/posix/graph/FilterMapper.h"

#include "platform/filterbase/Enumerator.h"

#include <zar9/filters/Classes.h>

#include <mutex>
#include <span>
#include <string>

namespace {

// GUID_NULL in either field leaves that part open.
struct PinType {
    GUID major;
    GUID subtype;
};

struct Registration {
    CLSID clsid;
    std::wstring name;
    DWORD merit;
    std::vector<PinType> inputs;
    std::vector<PinType> outputs;
    // Set as soon as one input pin is registered as rendered.
    bool rendered = false;
    bool general = false; ///< Its open subtypes stand for every subtype, even in an exact search.
};

std::vector<Registration> GeneralFilters()
{
    // The subtypes are left out and so become GUID_NULL, which stands for any.
    const std::vector<PinType> videoAndAudio = {{MEDIATYPE_Video}, {MEDIATYPE_Audio}};
    return {
        {CLSID_ZAR9GeneralSplitter, L"ZAR9 Splitter", MERIT_UNLIKELY, {{MEDIATYPE_Stream}}, videoAndAudio, false, true},
        {CLSID_ZAR9GeneralDecoder, L"ZAR9 Decoder", MERIT_UNLIKELY, videoAndAudio, videoAndAudio, false, true},
    };
}

constinit std::mutex g_mutex;
// Guarded by g_mutex. Both are initialized at compile time, so code that runs before main can
// already register filters.
constinit std::vector<Registration> g_registered;

/// The highest merit first.
std::vector<Registration> KnownFilters()
{
    std::vector<Registration> known = GeneralFilters();
    const std::lock_guard lock(g_mutex);
    // Registered filters go in front, and the stable sort keeps them there on equal merit. One
    // registered with MERIT_UNLIKELY is thus tried before the general splitter and decoder.
    known.insert(known.begin(), g_registered.begin(), g_registered.end());
    std::ranges::stable_sort(known, std::greater(), &Registration::merit);
    return known;
}

void AddPin(Registration& registration, const REGFILTERPINS& pin)
{
    // A registration may leave out a type by a null pointer, which is stored as open.
    const auto orNull = [](const GUID* guid) { return guid ? *guid : GUID_NULL; };
    std::vector<PinType>& types = pin.bOutput ? registration.outputs : registration.inputs;
    for (const REGPINTYPES& type : std::span(pin.lpMediaType, pin.nMediaTypes))
        types.push_back({orNull(type.clsMajorType), orNull(type.clsMinorType)});
    registration.rendered |= !pin.bOutput && pin.bRendered;
}

/// `wanted` holds pairs of major type and subtype; without any, every pin will do.
bool HasType(const std::vector<PinType>& types, std::span<const GUID> wanted, bool exact)
{
    // Asking for GUID_NULL accepts anything, even in an exact search. A pin registered as video
    // with an open subtype fits a request for video with RGB24 in a loose search, but not in an
    // exact one.
    const auto fits = [exact](REFGUID registered, REFGUID asked) {
        return asked == GUID_NULL || asked == registered || (!exact && registered == GUID_NULL);
    };
    for (const PinType& type : types) {
        // Steps by whole pairs, so wanted must hold an even number of entries.
        for (size_t i = 0; i < wanted.size(); i += 2) {
            if (fits(type.major, wanted[i]) && fits(type.subtype, wanted[i + 1]))
                return true;
        }
    }
    return wanted.empty() && !types.empty();
}

// Holds its own copies of identifier and name, so it remains usable after the filter is
// unregistered.
class CFilterMoniker : public Implements<CUnknown, IMoniker, IPropertyBag> {
public:
    explicit CFilterMoniker(const Registration& filter) : m_clsid(filter.clsid), m_name(filter.name) {}

    STDMETHODIMP BindToObject(IBindCtx*, IMoniker*, REFIID iid, void** object) override
    {
        return CoCreateInstance(m_clsid, nullptr, CLSCTX_INPROC_SERVER, iid, object);
    }

    STDMETHODIMP BindToStorage(IBindCtx*, IMoniker*, REFIID iid, void** storage) override
    {
        // The moniker is its own property bag, so asking for its storage gives another interface
        // of the same object.
        return QueryInterface(iid, storage);
    }

    STDMETHODIMP Read(LPCOLESTR name, VARIANT* value, IErrorLog*) override
    {
        RETURN_IF_NULL(name, value);
        RETURN_HR_IF(E_INVALIDARG, std::wstring_view(name) != L"FriendlyName");
        value->vt = VT_BSTR;
        // The string passes to the caller, who must free it.
        value->bstrVal = SysAllocString(m_name.c_str());
        return value->bstrVal ? S_OK : E_OUTOFMEMORY;
    }

private:
    const CLSID m_clsid;
    const std::wstring m_name;
};

} // namespace

STDMETHODIMP CFilterMapper::UnregisterFilter(const CLSID*, LPCOLESTR, REFCLSID clsid)
{
    const std::lock_guard lock(g_mutex);
    // Searches the registered filters alone, so the built-in ones cannot be removed.
    const size_t removed = std::erase_if(g_registered, [&](const Registration& known) { return known.clsid == clsid; });
    return removed > 0 ? S_OK : HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
}

STDMETHODIMP CFilterMapper::RegisterFilter(REFCLSID clsid, LPCWSTR name, IMoniker** moniker, const CLSID* category,
                                           LPCOLESTR, const REGFILTER2* filter)
try {
    RETURN_IF_NULL(name, filter);
    // Only version 1 of the structure is read, as it is the one that describes pins through
    // rgPins.
    RETURN_HR_IF(E_NOTIMPL, moniker || category || filter->dwVersion != 1);

    Registration registration{clsid, name, filter->dwMerit};
    for (const REGFILTERPINS& pin : std::span(filter->rgPins, filter->cPins))
        AddPin(registration, pin);

    // Replaces an earlier registration of the same class; finding none is no error here. It locks
    // g_mutex itself, so it must run before the lock below, as std::mutex cannot be locked twice
    // by one thread.
    UnregisterFilter(nullptr, nullptr, clsid);
    const std::lock_guard lock(g_mutex);
    g_registered.push_back(std::move(registration));
    return S_OK;
}
CATCH_RETURN()

STDMETHODIMP CFilterMapper::EnumMatchingFilters(IEnumMoniker** monikers, DWORD, BOOL exactMatch, DWORD merit,
                                                BOOL inputNeeded, DWORD inputTypeCount, const GUID* inputTypes,
                                                const REGPINMEDIUM* inputMedium, const CLSID* inputCategory,
                                                BOOL rendered, BOOL outputNeeded, DWORD outputTypeCount,
                                                const GUID* outputTypes, const REGPINMEDIUM* outputMedium,
                                                const CLSID* outputCategory)
try {
    RETURN_HR_IF(E_NOTIMPL, inputMedium || inputCategory || outputMedium || outputCategory);

    std::vector<ComPtr<IMoniker>> matches;
    for (const Registration& filter : KnownFilters()) {
        // The general filters have open subtypes, and an exact search would never find them for a
        // specific one.
        const bool exact = exactMatch && !filter.general;
        // The type counts are in pairs, hence the doubling: a count of 2 means 4 GUIDs. A side
        // that is not needed is not checked at all.
        if (filter.merit >= merit && (!rendered || filter.rendered) &&
            (!inputNeeded || HasType(filter.inputs, {inputTypes, inputTypeCount * 2}, exact)) &&
            (!outputNeeded || HasType(filter.outputs, {outputTypes, outputTypeCount * 2}, exact)))
            matches.push_back(Make<CFilterMoniker>(filter));
    }
    // No match is no error: the caller gets an enumerator without items.
    return Make<CEnumerator<IEnumMoniker, ComPtr<IMoniker>>>(std::move(matches)).CopyTo(monikers);
}
CATCH_RETURN()
