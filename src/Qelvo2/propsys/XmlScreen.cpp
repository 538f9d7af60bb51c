/*
 * Copies a document from m_rest to m_out node by node and checks it on the way. Run takes text,
 * start tags, end tags and other markup in turn, and a false from any step makes the whole result
 * nothing. m_depth counts the open elements and must be back at zero at the end.
 */
#include "Qelvo2/propsys/XmlScreen.h"

#include <charconv>
#include <cstdint>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
constexpr uint32_t kLastAscii = 0x7F;
constexpr uint32_t kLastCharacter = 0x10FFFF;

bool BeginsName(unsigned char character)
{
    // Setting the bit 0x20 folds capitals: 'A', 0x41, becomes 0x61. Bytes from 0x7F up pass as
    // well, which takes in those of UTF-8 sequences.
    const int small = character | 0x20;
    return (small >= 'a' && small <= 'z') || character == '_' || character >= kLastAscii;
}

// The character must be beyond ASCII, as CopyReference sees to. Each round puts the lowest six
// bits left in front and adds a length bit to the lead byte: 0x20AC gives 0xAC, then 0x82, and
// with the lead 0xE0 the first byte 0xE2.
std::string ToUtf8(uint32_t character)
{
    constexpr uint32_t kFirstOfLength[] = {0x80, 0x800, 0x10000};
    std::string bytes;
    uint8_t lead = 0x80;
    for (const uint32_t first : kFirstOfLength) {
        if (character < first)
            break;
        bytes.insert(bytes.begin(), char(0x80 | ((character >> (6 * bytes.size())) & 0x3F)));
        lead = 0x80 | lead >> 1;
    }
    return char(lead | character >> (6 * bytes.size())) + bytes;
}

// Holds a view, so the text must outlive it. Run moves the result out and can be called once.
class Screen {
public:
    explicit Screen(std::string_view text) : m_rest(text) {}

    std::optional<std::string> Run()
    {
        while (!AtEndOfDocument()) {
            if (!TakeNode())
                return std::nullopt;
        }
        return m_depth == 0 ? std::optional(std::move(m_out)) : std::nullopt;
    }

private:
    /// Text outside the elements ends a document.
    bool AtEndOfDocument()
    {
        if (m_depth > 0)
            return m_rest.empty();
        // White space between top-level nodes is dropped. "<a/> x" ends at the "x" and gives
        // "<a/>".
        Take(m_rest.find_first_not_of(kWhiteSpace));
        return !m_rest.starts_with('<');
    }

    bool TakeNode()
    {
        if (!m_rest.starts_with('<'))
            return CopyText(Take(m_rest.find('<')));
        if (m_rest.size() > 1 && BeginsName(m_rest[1]))
            return TakeStartTag();

        // The depth is tested first, so an end tag without an open element goes to DropMarkup and
        // cannot take the depth below zero.
        if (m_depth > 0 && m_rest.starts_with("</")) {
            --m_depth;
            const std::string_view tag = TakeThrough(">");
            m_out += tag;
            return tag.ends_with('>');
        }
        DropMarkup();
        return true;
    }

    void DropMarkup()
    {
        constexpr std::string_view kCommentStart = "<!--";
        if (m_rest.starts_with(kCommentStart)) {
            // Taken before the end is sought; otherwise "<!-->" would count as a whole comment.
            Take(kCommentStart.size());
            TakeThrough("-->");
        } else {
            TakeThrough(m_rest.starts_with("<![CDATA[") ? "]]>" : ">");
        }
        // The text of a CDATA section is lost here too.
        m_out += "<!---->";
    }

    bool TakeStartTag()
    {
        if (++m_depth > kMaxXmlDepth)
            return false;
        // Counts the equals signs outside quotes: 1024 pass, and the 1025th ends the loop with
        // failure.
        for (int attributes = 0; attributes <= kMaxXmlAttributes;) {
            m_out += Take(m_rest.find_first_of("=\"'>"));
            if (m_rest.empty())
                return false;

            // Must be read before the mark is appended. "<a/>" takes back the level that it opened
            // above.
            const bool afterSlash = m_out.ends_with('/');
            const char mark = Take(1).front();
            m_out += mark;
            if (mark == '>') {
                m_depth -= afterSlash ? 1 : 0;
                return true;
            }
            if (mark == '=')
                ++attributes;
            else if (!TakeValue(mark))
                return false;
        }
        return false;
    }

    bool TakeValue(char quote)
    {
        const std::string_view value = TakeThrough({&quote, 1});
        return value.ends_with(quote) && CopyText(value);
    }

    bool CopyText(std::string_view text)
    {
        for (size_t start; (start = text.find("&#")) != text.npos;) {
            const size_t end = text.find(';', start);
            m_out += text.substr(0, start);
            if (end == text.npos || !CopyReference(text.substr(start, end + 1 - start)))
                return false;
            text.remove_prefix(end + 1);
        }
        m_out += text;
        return true;
    }

    /// "&#65;" or "&#x41;"
    bool CopyReference(std::string_view reference)
    {
        const bool isHex = reference.starts_with("&#x");
        uint32_t character = 0;
        const auto [stop, error] =
            std::from_chars(&reference[isHex ? 3 : 2], &reference.back(), character, isHex ? 16 : 10);
        // The range ends before the ";", so "&#12x;" stops early and "&#;" has no digits; both
        // fail.
        if (error != std::errc() || stop != &reference.back() || character > kLastCharacter)
            return false;
        // ASCII stays a reference, since "&#60;" written out would be a "<" that begins a tag.
        m_out += character <= kLastAscii ? std::string(reference) : ToUtf8(character);
        return true;
    }

    std::string_view Take(size_t length)
    {
        // A length of npos takes all the rest, so the result of a failed find can be passed in.
        const std::string_view taken = m_rest.substr(0, length);
        m_rest.remove_prefix(taken.size());
        return taken;
    }

    /// All the rest when the mark is missing.
    std::string_view TakeThrough(std::string_view mark)
    {
        const size_t start = m_rest.find(mark);
        return Take(start == m_rest.npos ? start : start + mark.size());
    }

    std::string_view m_rest;
    std::string m_out;
    int m_depth = 0;
};

} // namespace

std::optional<std::string> ScreenXml(std::string_view text)
{
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    // Cut at the first zero, where a parser of C strings stops too.
    return Screen(text.substr(0, text.find('\0'))).Run();
}
