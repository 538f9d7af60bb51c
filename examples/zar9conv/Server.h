// The little COM housekeeping that a host needs.
#pragma once

#include <zar9/MediaConverter.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

struct Releaser {
    void operator()(IUnknown* object) const { object->Release(); }
    void operator()(BSTR text) const { SysFreeString(text); }
};

template <class Interface>
using Ref = std::unique_ptr<Interface, Releaser>;
using Text = std::unique_ptr<OLECHAR, Releaser>;

Text ToText(const std::string& utf8);
std::string ToUtf8(const wchar_t* text);

/// Paths meet text only through these, in UTF-8 everywhere: on Windows a path's narrow string is in another page.
std::filesystem::path PathOf(const std::string& utf8);
std::string Utf8Of(const std::filesystem::path& path);
/// The extension with its dot, in lower case.
std::string LowerExtension(const std::filesystem::path& path);

/// A call that failed: the reason in words, which ends with the code.
class Failure : public std::runtime_error {
public:
    Failure(const std::string& reason, HRESULT result);

    const HRESULT code;
};

/// Throws a Failure with the reason and the code when the result is a failure.
void Require(HRESULT result, const std::string& reason);

std::filesystem::path ProgramFolder();

/// Creates an object of the server beside this program, which need not be registered.
void* CreateObject(REFCLSID clsid, REFIID iid);

/// Likewise, of the filter module; null where it cannot.
void* CreateFilterObject(REFCLSID clsid, REFIID iid);

/// What the filter module's registration lacks, as words to add to a failure; empty where COM loads the module. The
/// server finds the filters of its own folder without it, but the system's graph manager finds them only so, where the
/// system's splitters and decoders do not read a file.
std::string RegistrationHint();

template <class Interface>
Ref<Interface> Create(REFCLSID clsid)
{
    return Ref<Interface>(static_cast<Interface*>(CreateObject(clsid, IidOf<Interface>())));
}
