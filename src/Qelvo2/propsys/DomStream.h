// The trees of elements that objects are written to and read from, whatever their format.
#pragma once

#include "Qelvo2/propsys/Dom.h"

class CPSDOMWriter {
public:
    /// Appends an element to the current one and makes it current.
    virtual HRESULT BeginElement(const std::string& name) = 0;
    virtual HRESULT SetAttribute(const std::string& name, const std::string& value) = 0;
    virtual HRESULT EndElement() = 0;

protected:
    ~CPSDOMWriter() = default;
};

class CPSDOMReader {
public:
    /// Makes the first child of that name current; anything but S_OK means that nothing was entered.
    virtual HRESULT EnterElement(const std::string& name) = 0;
    /// Empty when absent.
    virtual std::string GetAttribute(const std::string& name) = 0;
    virtual HRESULT LeaveElement() = 0;

    /// Whether the document may claim this many more bytes that it announces and does not hold.
    bool GrantPadding(size_t bytes);

protected:
    ~CPSDOMReader() = default;

private:
    size_t m_paddingLeft = 16 << 20;
};

HRESULT WriteObjectToDOM(const CPSDOM& object, const std::string& elementName, CPSDOMWriter& writer);

/// An absent element leaves the object as it is, and an absent attribute resets its member.
HRESULT ReadObjectFromDOM(CPSDOM& object, const std::string& elementName, CPSDOMReader& reader);
