// A module's description of its own classes.
#pragma once

#include <zar9/Com.h>

// Neither class is registered: ask the module's DllGetClassObject for them.
inline constexpr CLSID CLSID_ZAR9ComModuleInfo = "{8EA9074F-8E33-424C-90D0-F61668CB416F}"_guid;
inline constexpr CLSID CLSID_ZAR9FilterModuleInfo = "{8EA9074F-8E33-424C-90D0-F61668CB416D}"_guid;

/// `typeName` is "CMDCComComponentXMLDoc" for the server and "CMDCDshowFilterXMLDocModule" for a filter module.
/// Any other is E_INVALIDARG.
ZAR9_INTERFACE_ID(IZAR9MCLInfo, "{F7CF8463-71A1-438A-AFCF-0338915367CF}")
struct IZAR9MCLInfo : IUnknown {
    /// The description as one line of XML.
    virtual HRESULT STDMETHODCALLTYPE GetMetaInfo(BSTR* xml, LPCWSTR typeName) = 0;
    /// Makes the same text, in UTF-8, the content of a file.
    virtual HRESULT STDMETHODCALLTYPE SaveMetaInfo(LPCWSTR typeName, LPCWSTR filePath) = 0;
};
