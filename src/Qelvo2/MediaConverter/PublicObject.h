#pragma once

#include "Qelvo2/components/MCUnknown.h"

/// An object that hosts create by class ID. Its IUnknown is the very pointer of its main interface.
template <class Main, class... Others>
class CPublicObject : public Implements<CMCUnknown, Main, Others...> {
public:
    STDMETHODIMP NonDelegatingQueryInterface(REFIID iid, void** object) override
    {
        return Implements<CMCUnknown, Main, Others...>::NonDelegatingQueryInterface(
            iid == IID_IUnknown ? IidOf<Main>() : iid, object);
    }
};

/// Fills a required out parameter.
template <class Out, class Value>
HRESULT HandOut(Out* out, const Value& value)
{
    RETURN_IF_NULL(out);
    *out = static_cast<Out>(value);
    return S_OK;
}

/// Fills an out parameter that the caller may leave out.
template <class Out, class Value>
void HandOutIfAsked(Out* out, const Value& value)
{
    HandOut(out, value);
}
