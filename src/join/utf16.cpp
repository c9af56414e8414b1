/*
 * Converts UTF-16 bytes in either byte order into UTF-8, a piece at a time. decode sizes its
 * output for the worst case and first completes a unit cut by the previous piece from the held
 * byte. It then turns runs of ASCII into bytes eight units at a time where SSE2 is available, and
 * passes every other unit through decodeUnit. Two pieces of state carry over between calls: a held
 * odd byte and a waiting high surrogate. finish turns whichever is still left into U+FFFD.
 */
#include "join/utf16.h"

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "join/utf8.h"

namespace brindlewick::join {

namespace {

constexpr char16_t kFirstHighSurrogate = 0xD800;
constexpr char16_t kFirstLowSurrogate = 0xDC00;
constexpr char16_t kLastLowSurrogate = 0xDFFF;
// At most this much UTF-8 per unit: a pair gives four bytes for two units,
// and a high surrogate without a partner U+FFFD before the unit after it.
constexpr std::size_t kMostPerUnit = 3;

// Writes the three bytes of U+FFFD; callers rely on reserve having left room for them.
char* PutReplacement(char* out) {
    std::memcpy(out, kReplacementCharacter.data(), kReplacementCharacter.size());
    return out + kReplacementCharacter.size();
}

}  // namespace

Utf16Mark LooksLikeUtf16(std::string_view firstBytes) {
    if (firstBytes.starts_with("\xFF\xFE")) {
        return Utf16Mark::LittleEndian;
    }
    if (firstBytes.starts_with("\xFE\xFF")) {
        return Utf16Mark::BigEndian;
    }
    return Utf16Mark::None;
}

// Anything but BigEndian, None included, decodes as little-endian.
Utf16Decoder::Utf16Decoder(Utf16Mark byteOrder) : bigEndian_(byteOrder == Utf16Mark::BigEndian) {}

// For a 5-byte piece, (2 + 1) * 3 + 3 = 12 bytes are reserved. The buffer grows to at least
// double, so slowly growing pieces seldom reallocate. A new buffer drops the old bytes, which is
// why a returned view lasts only until the next call.
char* Utf16Decoder::reserve(std::size_t pieceSize) {
    // Each unit, the held byte's included, gives at most kMostPerUnit bytes;
    // a waiting high surrogate that finds no partner gives U+FFFD on top.
    const std::size_t needed = (pieceSize / 2 + 1) * kMostPerUnit + kReplacementCharacter.size();
    if (needed > capacity_) {
        capacity_ = std::max(needed, capacity_ * 2);
        buffer_ = std::make_unique_for_overwrite<char[]>(capacity_);
    }
    return buffer_.get();
}

char* Utf16Decoder::decodeUnit(char16_t unit, char* out) {
    if (highSurrogate_ != 0) {
        if (unit >= kFirstLowSurrogate && unit <= kLastLowSurrogate) {
            // D83D then DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, written as F0 9F 98
            // 80.
            const char32_t character = 0x10000 +
                                       ((char32_t{highSurrogate_} - kFirstHighSurrogate) << 10) +
                                       (unit - kFirstLowSurrogate);
            highSurrogate_ = 0;
            *out++ = static_cast<char>(0xF0 | character >> 18);
            *out++ = static_cast<char>(0x80 | (character >> 12 & 0x3F));
            *out++ = static_cast<char>(0x80 | (character >> 6 & 0x3F));
            *out++ = static_cast<char>(0x80 | (character & 0x3F));
            return out;
        }
        // The waiting high surrogate had no partner and becomes U+FFFD; this unit is then decoded
        // by itself, and may start a new wait.
        highSurrogate_ = 0;
        out = PutReplacement(out);
    }
    if (unit < 0x80) {
        *out++ = static_cast<char>(unit);
    } else if (unit < 0x800) {
        *out++ = static_cast<char>(0xC0 | unit >> 6);
        *out++ = static_cast<char>(0x80 | (unit & 0x3F));
    } else if (unit >= kFirstHighSurrogate && unit < kFirstLowSurrogate) {
        // Nothing is written yet; the low surrogate may come in this piece, the next one, or never
        // (see finish).
        highSurrogate_ = unit;
    } else if (unit >= kFirstLowSurrogate && unit <= kLastLowSurrogate) {
        out = PutReplacement(out);
    } else {
        *out++ = static_cast<char>(0xE0 | unit >> 12);
        *out++ = static_cast<char>(0x80 | (unit >> 6 & 0x3F));
        *out++ = static_cast<char>(0x80 | (unit & 0x3F));
    }
    return out;
}

std::string_view Utf16Decoder::decode(std::string_view piece) {
    char* const start = reserve(piece.size());
    char* out = start;
    const auto* position = reinterpret_cast<const unsigned char*>(piece.data());
    const unsigned char* const end = position + piece.size();
    // In big-endian order the first byte is the high one: bytes 00 41 give U+0041, and in
    // little-endian order 41 00 do.
    const auto unitAt = [this](unsigned char first, unsigned char second) {
        return static_cast<char16_t>(bigEndian_ ? first << 8 | second : second << 8 | first);
    };
    // The held byte and this piece's first byte make one unit; an empty piece leaves the byte
    // held.
    if (holdsByte_ && position != end) {
        holdsByte_ = false;
        out = decodeUnit(unitAt(heldByte_, *position++), out);
    }
    while (end - position >= 2) {
#ifdef __SSE2__
        // Eight ASCII units at a time, the common case in most text.
        if (end - position >= 16 && highSurrogate_ == 0) {
            __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(position));
            if (bigEndian_) {
                // Swaps the two bytes of each 16-bit lane, so the ASCII test and the pack below
                // see unit values.
                units = _mm_or_si128(_mm_slli_epi16(units, 8), _mm_srli_epi16(units, 8));
            }
            const __m128i beyondAscii =
                _mm_and_si128(units, _mm_set1_epi16(static_cast<short>(0xFF80)));
            // A lane is zero only when its unit is below 0x80, so a mask of 0xFFFF means all eight
            // units are ASCII.
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(beyondAscii, _mm_setzero_si128())) == 0xFFFF) {
                // Every unit fits in a byte, so the pack's saturation changes nothing; only its
                // low eight bytes are stored.
                _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(units, units));
                out += 8;
                position += 16;
                continue;
            }
        }
#endif
        // Up to eight units one by one, so text beyond ASCII does not try a vector each time.
        const unsigned char* const stop =
            position + std::min<std::ptrdiff_t>(16, (end - position) & ~std::ptrdiff_t{1});
        for (; position != stop; position += 2) {
            out = decodeUnit(unitAt(position[0], position[1]), out);
        }
    }
    if (position != end) {
        holdsByte_ = true;
        heldByte_ = *position;
    }
    return {start, static_cast<std::size_t>(out - start)};
}

std::string_view Utf16Decoder::finish() {
    // reserve(0) still leaves (0 + 1) * 3 + 3 = 6 bytes, room for both replacements below.
    char* const start = reserve(0);
    char* out = start;
    if (highSurrogate_ != 0) {
        highSurrogate_ = 0;
        out = PutReplacement(out);
    }
    if (holdsByte_) {
        holdsByte_ = false;
        out = PutReplacement(out);
    }
    return {start, static_cast<std::size_t>(out - start)};
}

}  // namespace brindlewick::join
