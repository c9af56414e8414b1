/*
 * Turns a separator typed with backslash escapes into its bytes, or into an EscapeError that shows
 * the bad escape and where it starts. Text between backslashes is copied as it is; each escape is
 * decoded by the character after its backslash, and the scan resumes right after the escape.
 * Positions are counted in characters from 1, so a UTF-8 character before the escape counts once.
 */
#include "join/separator_escapes.h"

#include <cstdint>

#include "join/hex_digit.h"
#include "join/utf8.h"

namespace brindlewick::join {

namespace {

// Characters before `offset`, counted as the user sees them: a UTF-8 sequence
// is one, and so is any byte that is not part of one.
std::size_t CharacterPosition(std::string_view text, std::size_t offset) {
    // Starts at 1 and steps one sequence at a time, so an escape at byte 0 is at position 1.
    std::size_t position = 1;
    for (std::size_t at = 0; at < offset; ++position) {
        at += Utf8SequenceLength(reinterpret_cast<const unsigned char*>(text.data() + at),
                                 text.size() - at, true);
    }
    return position;
}

// The caller has already checked that the value is a Unicode scalar value; e.g. 0xE9 gives the
// bytes 0xC3 0xA9.
void AppendUtf8(std::string& out, std::uint32_t value) {
    if (value < 0x80) {
        out += static_cast<char>(value);
    } else if (value < 0x800) {
        out += static_cast<char>(0xC0 | (value >> 6));
        out += static_cast<char>(0x80 | (value & 0x3F));
    } else if (value < 0x10000) {
        out += static_cast<char>(0xE0 | (value >> 12));
        out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (value & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (value >> 18));
        out += static_cast<char>(0x80 | ((value >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (value & 0x3F));
    }
}

}  // namespace

std::string EscapeError::message() const {
    return "invalid escape \"" + escape + "\" at position " + std::to_string(position) + " (" +
           reason + ")";
}

std::variant<std::string, EscapeError> ParseSeparatorEscapes(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    std::size_t at = 0;
    // `end` is where the bad escape as shown stops.
    const auto fail = [&](std::size_t end, const char* reason) {
        return EscapeError{std::string(text.substr(at, end - at)), CharacterPosition(text, at),
                           reason};
    };
    while (at < text.size()) {
        const std::size_t backslash = text.find('\\', at);
        // With no backslash, npos makes this take the rest of the text.
        bytes.append(text.substr(at, backslash - at));
        if (backslash == std::string_view::npos) {
            break;
        }
        at = backslash;
        // A lone backslash that ends the text fails, and it is shown as that backslash.
        if (at + 1 == text.size()) {
            return fail(at + 1, "a backslash at the end; \\\\ writes one");
        }
        const char kind = text[at + 1];
        std::size_t next = at + 2;
        switch (kind) {
            case 't':
                bytes += '\t';
                break;
            case 'n':
                bytes += '\n';
                break;
            case 'r':
                bytes += '\r';
                break;
            case '\\':
                bytes += '\\';
                break;
            case 'x': {
                int value = 0;
                // At most two digits are read; e.g. "\x4g" stops at g and fails, showing "\x4".
                for (; next < at + 4 && next < text.size() && HexDigitValue(text[next]) >= 0;
                     ++next) {
                    value = value * 16 + HexDigitValue(text[next]);
                }
                if (next != at + 4) {
                    return fail(next, "\\x takes exactly two hex digits");
                }
                // Any byte from 00 to FF, so the result need not be valid UTF-8.
                bytes += static_cast<char>(value);
                break;
            }
            case 'u': {
                constexpr const char* kForm = "\\u takes 1 to 6 hex digits in braces";
                if (next == text.size() || text[next] != '{') {
                    return fail(next, kForm);
                }
                ++next;
                const std::size_t digits = next;
                std::uint32_t value = 0;
                // Counting past 6 digits only to show them; the value is not used then.
                for (; next < text.size() && HexDigitValue(text[next]) >= 0; ++next) {
                    // The mask keeps the value within 28 bits, so a long run of digits cannot
                    // overflow it.
                    value = (value << 4 | static_cast<std::uint32_t>(HexDigitValue(text[next]))) &
                            0xFFFFFFF;
                }
                const std::size_t digitCount = next - digits;
                // A missing closing brace fails, showing only what was read.
                const bool closed = next < text.size() && text[next] == '}';
                if (closed) {
                    ++next;
                }
                if (!closed || digitCount == 0 || digitCount > 6) {
                    return fail(next, kForm);
                }
                if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
                    return fail(next, "not a Unicode scalar value");
                }
                AppendUtf8(bytes, value);
                break;
            }
            default:
                // The whole character after the backslash, even when it takes several bytes.
                next =
                    at + 1 +
                    Utf8SequenceLength(reinterpret_cast<const unsigned char*>(text.data() + at + 1),
                                       text.size() - at - 1, true);
                return fail(next, "use \\t, \\n, \\r, \\\\, \\xHH or \\u{H...}");
        }
        at = next;
    }
    return bytes;
}

}  // namespace brindlewick::join
