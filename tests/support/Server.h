// The built server, reached as any host reaches it.
#pragma once

#include "platform/support/Bstr.h"
#include "platform/support/ComPtr.h"
#include "support/Results.h"

#include <zar9/MediaConverter.h>

/// Loaded on first use and never freed.
HMODULE ServerModule();
HRESULT ServerCanUnloadNow();
HRESULT CreateServerObject(REFCLSID clsid, REFIID iid, void** object);

template <class Interface>
ComPtr<Interface> CreateServerObject(REFCLSID clsid)
{
    ComPtr<Interface> object;
    EXPECT_OK(CreateServerObject(clsid, IidOf<Interface>(), object.PutVoid()));
    return object;
}

/// A BSTR argument that lives to the end of the statement.
struct In : Bstr {
    using Bstr::Bstr;
    operator BSTR() const { return Get(); }
};

/// What an object's GetXML hands out.
template <class Object>
std::wstring XmlOf(const Object& object)
{
    Bstr xml;
    EXPECT_OK(object->GetXML(xml.Put()));
    return std::wstring(xml.View());
}

/// The path of examples/profiles/<name>.xml.
std::wstring ExampleProfile(const std::string& name);
