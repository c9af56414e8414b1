// Separator escapes on any text: no crash; an error names an escape that is
// really at the position it gives; bytes written as escapes come back exactly.
#include <cstdint>
#include <string>
#include <variant>

#include "fuzz_check.h"
#include "join/separator_escapes.h"
#include "join/utf8.h"

using namespace brindlewick::join;
using brindlewick::fuzz::ByteReader;

namespace {

// The byte offset where character `position` (from 1) starts.
std::size_t OffsetOfCharacter(std::string_view text, std::size_t position) {
    std::size_t at = 0;
    for (std::size_t character = 1; character < position && at < text.size(); ++character) {
        at += Utf8SequenceLength(reinterpret_cast<const unsigned char*>(text.data() + at),
                                 text.size() - at, true);
    }
    return at;
}

// The scalar value of one well-formed UTF-8 sequence, read independently of
// the parser's own encoder.
std::uint32_t DecodeOne(std::string_view bytes) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    std::uint32_t value = bytes.size() == 1   ? lead
                          : bytes.size() == 2 ? lead & 0x1Fu
                          : bytes.size() == 3 ? lead & 0x0Fu
                                              : lead & 0x07u;
    for (std::size_t i = 1; i < bytes.size(); ++i) {
        value = value << 6 | (static_cast<unsigned char>(bytes[i]) & 0x3Fu);
    }
    return value;
}

void CheckAnyText(std::string_view text) {
    const auto parsed = ParseSeparatorEscapes(text);
    if (const auto* error = std::get_if<EscapeError>(&parsed)) {
        FUZZ_REQUIRE(error->position >= 1);
        FUZZ_REQUIRE(!error->escape.empty() && error->escape.front() == '\\');
        const std::size_t at = OffsetOfCharacter(text, error->position);
        FUZZ_REQUIRE(text.substr(at, error->escape.size()) == error->escape);
        FUZZ_REQUIRE(!error->message().empty());
        return;
    }
    const std::string& bytes = std::get<std::string>(parsed);
    if (text.find('\\') == std::string_view::npos) {
        FUZZ_REQUIRE(bytes == text);
    }
    FUZZ_REQUIRE(bytes.size() <= text.size());
}

// Writes any bytes as a separator with escapes, choosing the spelling of each
// byte from the input, and reads them back.
void CheckRoundTrip(ByteReader& in) {
    static constexpr char kHex[] = "0123456789abcdefABCDEF";
    std::string bytes;
    std::string text;
    while (!in.rest().empty()) {
        const auto byte = static_cast<char>(in.byte());
        const std::uint8_t spelling = in.byte();
        bytes += byte;
        const auto value = static_cast<unsigned char>(byte);
        if (spelling % 3 == 0 || byte == '\\') {
            const bool upper = spelling & 8;
            text += "\\x";
            text += kHex[(value >> 4) + (upper && (value >> 4) > 9 ? 6 : 0)];
            text += kHex[(value & 15) + (upper && (value & 15) > 9 ? 6 : 0)];
        } else if (byte == '\t' && spelling % 3 == 1) {
            text += "\\t";
        } else if (byte == '\n' && spelling % 3 == 1) {
            text += "\\n";
        } else if (byte == '\r' && spelling % 3 == 1) {
            text += "\\r";
        } else {
            text += byte;
        }
    }
    const auto parsed = ParseSeparatorEscapes(text);
    FUZZ_REQUIRE(std::holds_alternative<std::string>(parsed));
    FUZZ_REQUIRE(std::get<std::string>(parsed) == bytes);
}

// \u{H...} gives the one UTF-8 character of that value, or an error for a
// surrogate or a value beyond U+10FFFF.
void CheckCodePoint(ByteReader& in) {
    const std::uint32_t value = in.word() % 0x110800;
    char digits[16];
    std::snprintf(digits, sizeof digits, "%X", static_cast<unsigned>(value));
    const auto parsed = ParseSeparatorEscapes(std::string("\\u{") + digits + "}");
    const bool valid = value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF);
    FUZZ_REQUIRE(std::holds_alternative<std::string>(parsed) == valid);
    if (!valid) {
        return;
    }
    const std::string& bytes = std::get<std::string>(parsed);
    FUZZ_REQUIRE(!bytes.empty() &&
                 Utf8SequenceLength(reinterpret_cast<const unsigned char*>(bytes.data()),
                                    bytes.size(), true) == bytes.size());
    FUZZ_REQUIRE(DecodeOne(bytes) == value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ByteReader in(data, size);
    switch (in.byte() % 3) {
        case 0:
            CheckAnyText(in.rest());
            break;
        case 1:
            CheckRoundTrip(in);
            break;
        default:
            CheckCodePoint(in);
            break;
    }
    return 0;
}
