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

/// What a document may claim beyond the bytes that it holds, in byte buffers whose text announces more than it carries.
inline constexpr size_t kMaxPaddingBytes = 16 << 20;
/// The persistable objects that reading one document may make, with those that they hold as members. A profile holds
/// 80 to 150 and a collection of 100 full profiles makes some 11,000, while a list of bare item names makes a profile
/// for every 24 bytes of text. Beyond it, reading fails.
inline constexpr int64_t kMaxObjectsPerDocument = 100'000;

class CPSDOMReader {
public:
    /// Makes the first child of that name current; anything but S_OK means that nothing was entered.
    virtual HRESULT EnterElement(const std::string& name) = 0;
    /// Empty when absent.
    virtual std::string GetAttribute(const std::string& name) = 0;
    virtual HRESULT LeaveElement() = 0;

    /// Whether the document may claim this many more bytes that it announces and does not hold.
    bool GrantPadding(size_t bytes);
    /// Whether the document has made no more objects than it may.
    bool HasObjectsLeft() const { return m_objectsLeft >= 0; }

    /// While it lives, every persistable object made on this thread counts against the reader's document.
    class CountingObjects {
    public:
        explicit CountingObjects(CPSDOMReader& reader);
        CountingObjects(const CountingObjects&) = delete;
        ~CountingObjects();

    private:
        int64_t& m_left;
        const int64_t m_leftAtStart;
        int64_t* const m_outer;
    };

protected:
    ~CPSDOMReader() = default;

private:
    size_t m_paddingLeft = kMaxPaddingBytes;
    int64_t m_objectsLeft = kMaxObjectsPerDocument;
};

HRESULT WriteObjectToDOM(const CPSDOM& object, const std::string& elementName, CPSDOMWriter& writer);

/// An absent element leaves the object as it is, and an absent attribute resets its member.
HRESULT ReadObjectFromDOM(CPSDOM& object, const std::string& elementName, CPSDOMReader& reader);
