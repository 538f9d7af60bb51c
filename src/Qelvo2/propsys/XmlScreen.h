// What stands between outside text and the XML parser.
#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The parser recurses once for each level.
inline constexpr int kMaxXmlDepth = 256;
/// The parser compares each attribute of an element with all before it.
inline constexpr int kMaxXmlAttributes = 1024;

/// The same document in a form that is safe to parse byte by byte, or nothing when it is malformed or beyond the
/// limits.
///
/// The limits hold only if the parser sees the tags where this function does. So all that could make it skip ahead
/// is settled here: declarations, comments and the like are emptied, and numeric character references are checked and,
/// beyond ASCII, replaced by their UTF-8 bytes.
std::optional<std::string> ScreenXml(std::string_view text);
