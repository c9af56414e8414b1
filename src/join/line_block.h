#pragma once

// Line ends found 64 bytes at a time, for the joiner's line modes.
#ifdef __SSE2__
#include <emmintrin.h>

#include <bit>
#include <cstddef>
#include <cstdint>

namespace brindlewick::join {

// std::popcount, which without the POPCNT instruction (not in every x86-64)
// is a library call.
inline std::uint64_t CountBits(std::uint64_t bits) {
    bits -= (bits >> 1) & 0x5555555555555555;
    bits = (bits & 0x3333333333333333) + ((bits >> 2) & 0x3333333333333333);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0F;
    return (bits * 0x0101010101010101) >> 56;
}

// Copies 64 bytes.
inline void CopyBlock(char* out, const char* from) {
    for (int i = 0; i < 4; ++i) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out) + i,
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(from) + i));
    }
}

// 64 bytes of text with their CRs and LFs marked, one bit per byte.
struct LineBlock {
    static constexpr std::ptrdiff_t kSize = 64;

    LineBlock(const char* position, __m128i carriageReturn, __m128i lineFeed) {
        for (int i = 0; i < 4; ++i) {
            bytes[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(position) + i);
            carriageReturns[i] = _mm_cmpeq_epi8(bytes[i], carriageReturn);
            lineFeeds[i] = _mm_cmpeq_epi8(bytes[i], lineFeed);
            carriageReturnBits |= static_cast<std::uint64_t>(
                                      static_cast<unsigned>(_mm_movemask_epi8(carriageReturns[i])))
                                  << (16 * i);
            lineFeedBits |=
                static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(lineFeeds[i])))
                << (16 * i);
        }
    }

    // The block with each CR xor-ed with `fromCarriageReturn` and each LF with
    // `fromLineFeed`, taken from the same place of those vectors.
    void store(char* out, __m128i fromCarriageReturn, __m128i fromLineFeed) const {
        for (int i = 0; i < 4; ++i) {
            const __m128i change =
                _mm_xor_si128(_mm_and_si128(carriageReturns[i], fromCarriageReturn),
                              _mm_and_si128(lineFeeds[i], fromLineFeed));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out) + i, _mm_xor_si128(bytes[i], change));
        }
    }

    __m128i bytes[4];
    __m128i carriageReturns[4];
    __m128i lineFeeds[4];
    std::uint64_t carriageReturnBits = 0;
    std::uint64_t lineFeedBits = 0;
};

// What decides how the line ends of a run of lines are written.
struct LineRules {
    bool emptyLinesOwe = false;  // an empty line is skipped or followed by a line break
    bool grouped = false;        // every groupSize-th line is followed by a line break
    std::uint64_t groupSize = 0;
};

// Whether writing each line end of a block as the separator, in its own
// place, is all the block owes: no empty line among them is skipped or
// followed by a line break, and none completes a group. `lineStarts` marks the
// first byte of each line end, `lineFeeds` its last. Counts the block's lines
// into `groupPosition` when it is so.
inline bool EndsLinesInPlace(std::uint64_t lineStarts, std::uint64_t lineFeeds, bool lineIsEmpty,
                             const LineRules& rules, std::uint64_t& groupPosition) {
    // A line end right at the start of its line, or right after an LF.
    const std::uint64_t emptyLines = lineStarts & ((lineFeeds << 1) | (lineIsEmpty ? 1u : 0u));
    if (rules.emptyLinesOwe && emptyLines != 0) {
        return false;
    }
    if (!rules.grouped) {
        return true;
    }
    const std::uint64_t lines = CountBits(lineFeeds);
    if (groupPosition + lines >= rules.groupSize) {
        return false;
    }
    groupPosition += lines;
    return true;
}

}  // namespace brindlewick::join
#endif
