#pragma once

#include "Qelvo2/components/MetaInfoHolder.h"
#include "Qelvo2/propsys/QVBFile.h"
#include "Qelvo2/propsys/Xml.h"
#include "platform/support/Bstr.h"
#include "platform/support/Text.h"

#include <zar9/ModuleInfo.h>

/// Adds IZAR9MCLInfo to Base, answering with the Document that the holder from GetHolder fills.
template <class Base, class Document, auto GetHolder>
class CModuleInfoObject : public Implements<Base, IZAR9MCLInfo> {
public:
    using Implements<Base, IZAR9MCLInfo>::Implements;

    STDMETHODIMP GetMetaInfo(BSTR* xml, LPCWSTR typeName) override
    try {
        RETURN_IF_NULL(xml, typeName);
        *xml = nullptr;
        std::string text;
        RETURN_IF_FAILED(Describe(text, typeName));
        return CopyToBstr(Widen(text), xml);
    }
    CATCH_RETURN()

    STDMETHODIMP SaveMetaInfo(LPCWSTR typeName, LPCWSTR filePath) override
    try {
        RETURN_IF_NULL(typeName, filePath);
        std::string text;
        RETURN_IF_FAILED(Describe(text, typeName));
        const AutoLock lock(m_saving);
        return SaveBytesToFile(filePath, text.data(), text.size());
    }
    CATCH_RETURN()

private:
    static HRESULT Describe(std::string& text, std::wstring_view typeName)
    {
        RETURN_HR_IF(E_INVALIDARG, Narrow(typeName) != Document::kClassName);
        Document document;
        RETURN_IF_FAILED(GetHolder().Describe(document));
        return ObjectToXMLText(text, &document);
    }

    CriticalSection m_saving;
};
