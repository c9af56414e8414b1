#pragma once

// Tests on eight bytes at a time, for the joiner's loops where SSE2 is missing
// or the text left is shorter than a vector.
#include <cstdint>

namespace brindlewick::join {

inline constexpr std::uint64_t kEveryByteOne = 0x0101010101010101;
inline constexpr std::uint64_t kEveryByteHighBit = 0x8080808080808080;

// Nonzero when one of the eight bytes of `word` is zero.
inline std::uint64_t HasZeroByte(std::uint64_t word) {
    return (word - kEveryByteOne) & ~word & kEveryByteHighBit;
}

// Nonzero when one of the eight bytes of `word` is `byte`.
inline std::uint64_t HasByte(std::uint64_t word, unsigned char byte) {
    return HasZeroByte(word ^ (kEveryByteOne * byte));
}

}  // namespace brindlewick::join
