/*
 * Turns result codes into short English sentences for the user. Both exported functions share one
 * template, which looks the code up in a table, appends a line break and ends the text with a null
 * character. An unknown code and a buffer that is too small look alike to the caller: an empty
 * string and a length of zero.
 */
#include "platform/DirectShow.h"

#include <algorithm>
#include <string_view>

namespace {

// One row of the table. The text carries no line break, as GetErrorText adds it.
struct ErrorText {
    HRESULT result;
    std::string_view text;
};

// Searched from the top, so the first row with a given code wins. E_ACCESSDENIED, E_OUTOFMEMORY
// and E_INVALIDARG are themselves wrapped Win32 codes and need no second row under their Win32
// names. Keep the texts in plain ASCII: they are widened character by character for the wide
// version.
constexpr ErrorText kTexts[] = {
    {E_NOTIMPL, "This function is not available."},
    {E_NOINTERFACE, "The object lacks a required interface."},
    {E_POINTER, "A required object is missing."},
    {E_ABORT, "The work was cancelled."},
    {E_FAIL, "The operation failed."},
    {E_UNEXPECTED, "The call came at the wrong time."},
    {E_ACCESSDENIED, "Access was denied."},
    {E_OUTOFMEMORY, "Memory has run out."},
    {E_INVALIDARG, "A value is not valid."},
    {CLASS_E_CLASSNOTAVAILABLE, "The module does not hold the required component."},
    {REGDB_E_CLASSNOTREG, "A required component is not installed."},

    {HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), "The file does not exist."},
    {HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND), "The folder does not exist."},
    {HRESULT_FROM_WIN32(ERROR_TOO_MANY_OPEN_FILES), "Too many files are open."},
    {HRESULT_FROM_WIN32(ERROR_NOT_ENOUGH_MEMORY), "Memory has run out."},
    {HRESULT_FROM_WIN32(ERROR_INVALID_DATA), "The data is damaged."},
    {HRESULT_FROM_WIN32(ERROR_WRITE_PROTECT), "The disk is read-only."},
    {HRESULT_FROM_WIN32(ERROR_WRITE_FAULT), "Writing failed."},
    {HRESULT_FROM_WIN32(ERROR_READ_FAULT), "Reading failed."},
    {HRESULT_FROM_WIN32(ERROR_GEN_FAILURE), "The system reported a failure."},
    {HRESULT_FROM_WIN32(ERROR_HANDLE_EOF), "The file ends too early."},
    {HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED), "This is not supported."},
    {HRESULT_FROM_WIN32(ERROR_FILE_EXISTS), "The file exists already."},
    {HRESULT_FROM_WIN32(ERROR_DISK_FULL), "The disk is full."},
    {HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND), "A required module is missing."},
    {HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE), "The file name is too long."},
    {HRESULT_FROM_WIN32(ERROR_FILE_TOO_LARGE), "The file has grown too large."},
    {HRESULT_FROM_WIN32(ERROR_IO_DEVICE), "The device reported an input or output error."},

    {VFW_E_INVALIDMEDIATYPE, "The media type is not valid."},
    {VFW_E_ALREADY_CONNECTED, "The pin has a connection already."},
    {VFW_E_NO_TYPES, "The pin offers no media type."},
    {VFW_E_NO_ACCEPTABLE_TYPES, "The two pins have no media type in common."},
    {VFW_E_INVALID_DIRECTION, "A connection needs one output and one input."},
    {VFW_E_NOT_CONNECTED, "The pin has no connection."},
    {VFW_E_NO_ALLOCATOR, "The pins could not agree on their buffers."},
    {VFW_E_RUNTIME_ERROR, "A filter failed while it was running."},
    {VFW_E_BUFFER_OVERFLOW, "The data does not fit into its buffer."},
    {VFW_E_NOT_COMMITTED, "The buffers are not ready."},
    {VFW_E_NOT_FOUND, "The item was not found."},
    {VFW_E_CANNOT_CONNECT, "No chain of filters leads from the one pin to the other."},
    {VFW_E_CANNOT_RENDER, "No chain of filters can take this stream."},
    {VFW_E_NOT_STOPPED, "The filter must be stopped first."},
    {VFW_E_NOT_RUNNING, "The filter must be running."},
    {VFW_E_WRONG_STATE, "The filter's state does not allow this."},
    {VFW_E_TYPE_NOT_ACCEPTED, "The filter cannot take this media type."},
    {VFW_E_TIMEOUT, "The time ran out."},
    {VFW_E_INVALID_FILE_FORMAT, "The file is damaged or not in the expected format."},
    {VFW_E_CIRCULAR_GRAPH, "The connection would make a loop."},
    {VFW_E_UNKNOWN_FILE_TYPE, "The file's format is unknown."},
    {VFW_E_CANNOT_LOAD_SOURCE_FILTER, "No filter is installed that reads this file."},
    {VFW_E_UNSUPPORTED_AUDIO, "The audio format is not supported."},
    {VFW_E_UNSUPPORTED_VIDEO, "The video format is not supported."},
    {VFW_E_NOT_IN_GRAPH, "The filter is not part of this graph."},
    {VFW_E_UNSUPPORTED_STREAM, "The stream's format is not supported."},
    {VFW_E_NO_TRANSPORT, "The two pins pass data in different ways."},
};

// Returns the number of characters written, without the closing null. A text is written whole or
// not at all, never cut short.
template <class Char>
DWORD GetErrorText(HRESULT result, Char* text, DWORD capacity)
{
    constexpr std::string_view kLineBreak = "\r\n";
    // With no room for even the closing null, nothing may be written.
    if (!text || capacity == 0)
        return 0;

    // Stays at the start unless a text is copied, which makes the result an empty string of length
    // 0.
    Char* end = text;
    // A plain linear search; success codes have no row and so give no text.
    const auto row = std::ranges::find(kTexts, result, &ErrorText::result);
    // The comparison is strict to leave room for the closing null. "Writing failed." has 15
    // characters, 17 with the line break: a capacity of 18 takes it and returns 17, while a
    // capacity of 17 yields an empty string.
    if (row != std::end(kTexts) && row->text.size() + kLineBreak.size() < capacity)
        end = std::ranges::copy(kLineBreak, std::ranges::copy(row->text, text).out).out;
    *end = Char{};
    return DWORD(end - text);
}

} // namespace

// The width of the buffer's characters picks the template's version; capacity counts characters,
// not bytes, in both.
DWORD AMGetErrorTextA(HRESULT result, LPSTR text, DWORD capacity)
{
    return GetErrorText(result, text, capacity);
}

DWORD AMGetErrorTextW(HRESULT result, LPWSTR text, DWORD capacity)
{
    return GetErrorText(result, text, capacity);
}
