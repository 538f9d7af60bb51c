/*
 * Turns engine events into IDispatch calls on the host's sinks. Each FireOn method picks the
 * fields of its record and passes them to Fire, which goes through a copy of the current
 * connections. CallByName then looks up the method by name on each sink and packs the values as
 * variants.
 */
#include "Qelvo2/MediaConverter/Events.h"

#include "platform/support/Bstr.h"
#include "platform/support/Text.h"

#include <zar9/Converter.h>

#include <array>

namespace {

// A VARIANT that clears itself. Copying is deleted because two owners would free the same string.
struct Variant : VARIANT {
    Variant() : VARIANT{} {}
    Variant(int32_t number) : Variant(VT_I4) { lVal = number; }
    Variant(int64_t number) : Variant(VT_I8) { llVal = number; }
    Variant(bool flag) : Variant(VT_BOOL) { boolVal = flag ? VARIANT_TRUE : VARIANT_FALSE; }
    Variant(std::u16string_view text) : Variant()
    {
        bstrVal = Bstr(FromUtf16(text)).Detach();
        // The type is set only after the string exists. If the allocation throws, the destructor
        // finds an empty variant.
        vt = VT_BSTR;
    }
    Variant(const Variant&) = delete;
    ~Variant() { VariantClear(this); }

private:
    explicit Variant(VARENUM type) : Variant() { vt = type; }
};

template <class... Values>
void CallByName(IDispatch& sink, std::wstring name, const Values&... values)
{
    LPOLESTR names[] = {name.data()};
    DISPID id = DISPID_UNKNOWN;
    // A sink that does not know the name is passed over without an error.
    if (FAILED(sink.GetIDsOfNames(IID_NULL, names, 1, LOCALE_SYSTEM_DEFAULT, &id)))
        return;

    const std::array<Variant, sizeof...(Values)> owned{values...};
    // Invoke expects the last argument first, so OnError(result, text) is passed as text, result.
    // These are shallow copies, and `owned` frees the strings after the call.
    std::vector<VARIANT> lastFirst(owned.rbegin(), owned.rend());
    DISPPARAMS arguments{lastFirst.data(), nullptr, sizeof...(Values), 0};
    Variant result;
    sink.Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &arguments, &result, nullptr, nullptr);
}

} // namespace

CZAR9MediaConverterEvents::CZAR9MediaConverterEvents(CUnknown& converter)
    : CMCCPContainer(converter), m_point(AddConnectionPoint(DIID_ZAR9MediaConverterEvents))
{}

template <class... Values>
HRESULT CZAR9MediaConverterEvents::Fire(const wchar_t* name, const Values&... values) const
try {
    for (const CMCConnectionPoint::Connection& connection : m_point.GetConnections()) {
        // The flag is read again for each sink, so a sink that causes Silence stops the calls to
        // those after it.
        if (const auto sink = m_silent ? nullptr : connection.sink.TryAs<IDispatch>())
            CallByName(*sink, name, values...);
    }
    return S_OK;
}
CATCH_RETURN()

HRESULT CZAR9MediaConverterEvents::FireOnStart() const
{
    return Fire(L"OnStart");
}

HRESULT CZAR9MediaConverterEvents::FireOnProgress(const BatchProgressInfoW& info) const
{
    return Fire(L"OnProgress", info.batchPermille, info.jobPermille, info.reserved1, info.jobIndex, info.jobCount,
                info.jobBytes, info.batchBytes, FieldText(info.outputFile), FieldText(info.sourceFile),
                info.isMediaFile != 0, info.isDvd != 0, info.pass, info.passCount);
}

HRESULT CZAR9MediaConverterEvents::FireOnError(const BatchErrorInfoW& info) const
{
    // HRESULT is a long, which would fit several Variant constructors equally well, so the type is
    // made explicit.
    return Fire(L"OnError", int32_t{info.result}, FieldText(info.errorText));
}

HRESULT CZAR9MediaConverterEvents::FireOnStop(HRESULT result) const
{
    return Fire(L"OnStop", int32_t{result});
}
