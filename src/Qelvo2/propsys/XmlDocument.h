#pragma once

#include "Qelvo2/propsys/DomStream.h"

#include <tinyxml.h>

#include <vector>

/// The element writer and reader over one XML document, which each WriteObject and ReadObject begins anew.
class CPSDOMXML2T final : public CPSDOMWriter, public CPSDOMReader {
public:
    HRESULT WriteObject(std::string& xml, const CPSDOM& object);
    /// E_INVALIDARG for an empty text, E_POINTER for one without an element, E_FAIL for any other that is unfit.
    HRESULT ReadObject(std::unique_ptr<CPSDOM>& out, std::string_view xml, const char* expectedClass = nullptr);

    HRESULT BeginElement(const std::string& name) override;
    HRESULT SetAttribute(const std::string& name, const std::string& value) override;
    HRESULT EndElement() override { return LeaveElement(); }

    HRESULT EnterElement(const std::string& name) override;
    std::string GetAttribute(const std::string& name) override;
    HRESULT LeaveElement() override;

private:
    struct Level {
        TiXmlElement* element;
        /// The first child of each name, so that a long list is not searched once for each of its items.
        std::map<std::string_view, TiXmlElement*> children;
    };

    void Clear();
    HRESULT Parse(std::string_view xml);
    TiXmlElement* FindChild(const std::string& name);

    TiXmlDocument m_document;
    std::vector<Level> m_path; ///< From the root to the current element.
};
