#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

namespace brindlewick::join {

// A backslash sequence the separator may not hold, as the user wrote it.
struct EscapeError {
    std::string escape;        // e.g. "\q", "\x4" or "\u{D800}"; "\" for a trailing backslash
    std::size_t position = 0;  // where it starts, in characters, the first being 1
    std::string reason;        // what is wrong with it, in a few words

    // For a message box or the command line:
    // invalid escape "\q" at position 3 (use \t, \n, \r, \\, \xHH or \u{H...})
    std::string message() const;
};

// Turns the escapes of a separator as typed into its bytes:
//   \t \n \r \\   tab, LF, CR, backslash
//   \xHH          the byte HH (exactly two hex digits)
//   \u{H...}      the Unicode scalar value H... (1 to 6 hex digits) in UTF-8
// Every other byte stands for itself. Anything else after a backslash, a
// backslash at the end, or a malformed \x or \u gives the first such escape.
std::variant<std::string, EscapeError> ParseSeparatorEscapes(std::string_view text);

}  // namespace brindlewick::join
