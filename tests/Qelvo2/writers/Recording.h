// Filters that note the calls they get as "slot(arguments)". Outside filters know the methods by slot, not by name.
#pragma once

#include "platform/support/Text.h"
#include "support/FakeFilter.h"

#include <bit>
#include <set>

struct CallRecord {
    /// The calls so far, with a blank between them; forgets them.
    std::string Take() { return std::exchange(calls, {}); }

    std::string calls;
    std::multiset<std::string> refusals; ///< Calls that fail with kRefused, each once.
};

inline constexpr HRESULT kRefused = E_ABORT;

/// The place of a virtual method in its interface's table.
template <class Method>
size_t SlotOf(Method method)
{
    struct Representation {
        size_t tableOffset;
        size_t objectOffset;
    };
    return std::bit_cast<Representation>(method).tableOffset / sizeof(void*);
}

template <class Value>
std::string ArgumentText(Value value)
{
    if constexpr (std::is_same_v<Value, GUID>)
        return FormatText("%08X", unsigned(value.Data1));
    else if constexpr (std::is_convertible_v<Value, std::string>)
        return value;
    else if constexpr (std::is_convertible_v<Value, std::wstring>)
        return Narrow(value);
    else
        return std::to_string(int64_t(value));
}

class RecordingFilter : public FakeFilter {
public:
    using FakeFilter::FakeFilter;

    template <class... Arguments>
    HRESULT Note(size_t slot, Arguments... arguments)
    {
        std::string list;
        ((list += "," + ArgumentText(arguments)), ...);
        return Note(std::to_string(slot) + "(" + list.erase(0, 1) + ")");
    }

    HRESULT Note(const std::string& call)
    {
        record->calls += (record->calls.empty() ? "" : " ") + call;
        return record->refusals.extract(call) ? kRefused : S_OK;
    }

    CallRecord* record = nullptr;
};

/// Overrides a method of one argument with one that notes the call.
#define RECORD_CALL(Interface, Method, Type)                                                                           \
    STDMETHODIMP Method(Type value) override                                                                           \
    {                                                                                                                  \
        return this->Note(SlotOf(&Interface::Method), value);                                                          \
    }

#define UNUSED_SLOT(slot)                                                                                              \
    STDMETHODIMP Reserved##slot()                                                                                      \
    {                                                                                                                  \
        return E_NOTIMPL;                                                                                              \
    }

/// Adds interfaces whose reserved slots are filled in already.
template <class Base, class... Interfaces>
struct Offering : Implements<Base, Interfaces...> {
    // clang-format off
    UNUSED_SLOT(3) UNUSED_SLOT(4) UNUSED_SLOT(5) UNUSED_SLOT(6) UNUSED_SLOT(7) UNUSED_SLOT(8) UNUSED_SLOT(9)
    UNUSED_SLOT(10) UNUSED_SLOT(11) UNUSED_SLOT(12) UNUSED_SLOT(13) UNUSED_SLOT(14) UNUSED_SLOT(15) UNUSED_SLOT(16)
    UNUSED_SLOT(17) UNUSED_SLOT(18) UNUSED_SLOT(19) UNUSED_SLOT(20) UNUSED_SLOT(21) UNUSED_SLOT(22)
    // clang-format on
};
