#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace brindlewick::join {

// The byte-order mark a text starts with when it is UTF-16, and so its byte order.
enum class Utf16Mark {
    None,
    LittleEndian,  // FF FE
    BigEndian,     // FE FF
};

inline constexpr std::size_t kUtf16MarkSize = 2;

// Whether a text that starts with `firstBytes` is UTF-16 by its byte-order
// mark; fewer than two bytes are never a mark. FF FE 00 00, a UTF-32 mark,
// counts as UTF-16 too, as it is also UTF-16 text that starts with U+0000.
Utf16Mark LooksLikeUtf16(std::string_view firstBytes);

// UTF-16 code units in to UTF-8 out, in pieces of any size: a unit or a
// surrogate pair cut by a piece boundary is completed by the next piece. A
// surrogate without its partner becomes U+FFFD, and so does an odd byte left
// at the end, as it cannot be a whole unit.
class Utf16Decoder {
public:
    explicit Utf16Decoder(Utf16Mark byteOrder);
    Utf16Decoder(const Utf16Decoder&) = delete;
    Utf16Decoder& operator=(const Utf16Decoder&) = delete;

    // The UTF-8 of every character the piece completes; valid until the next call.
    std::string_view decode(std::string_view piece);
    // What a cut unit or a waiting high surrogate at the end stands for.
    std::string_view finish();

private:
    char* decodeUnit(char16_t unit, char* out);
    char* reserve(std::size_t pieceSize);

    bool bigEndian_;
    bool holdsByte_ = false;
    unsigned char heldByte_ = 0;  // the first byte of a unit the last piece cut
    char16_t highSurrogate_ = 0;  // waiting for its low surrogate, or 0
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_ = 0;
};

}  // namespace brindlewick::join
