#pragma once

#include <cstddef>
#include <string_view>

namespace brindlewick::join {

// The UTF-8 byte-order mark, U+FEFF.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// U+FFFD, what stands in for a character that cannot be decoded.
inline constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// Length of the well-formed UTF-8 sequence (RFC 3629) that starts at `bytes`:
// 1 to 4, or 1 when the first byte does not begin one. Returns 0 when the
// `available` bytes are a valid but incomplete start and more may follow
// (`atEnd` false); at the end such a start counts as one byte by itself.
inline std::size_t Utf8SequenceLength(const unsigned char* bytes, std::size_t available,
                                      bool atEnd) {
    const unsigned char lead = bytes[0];
    if (lead < 0x80 || lead < 0xC2 || lead > 0xF4) {
        return 1;
    }
    std::size_t length = 2;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xF0) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else if (lead >= 0xE0) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= available) {
            return atEnd ? 1 : 0;
        }
        if (bytes[i] < low || bytes[i] > high) {
            return 1;
        }
        low = 0x80;
        high = 0xBF;
    }
    return length;
}

// How many bytes at the end of `bytes` start a UTF-8 character that is not
// complete there (0 to 3), judged by the lead byte alone: what to hold back
// from text that is shown or converted a piece at a time, so no character is
// split between two pieces.
inline std::size_t Utf8CutTailSize(std::string_view bytes) {
    for (std::size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
        const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
        if ((byte & 0xC0) != 0x80) {
            const std::size_t needed = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
            return needed > back ? back : 0;
        }
    }
    return 0;
}

}  // namespace brindlewick::join
