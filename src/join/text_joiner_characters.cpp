// The character mode: after every x characters.
#include "join/text_joiner.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "join/byte_words.h"
#include "join/utf8.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace brindlewick::join {

namespace {

bool IsLineBreakByte(unsigned char byte) {
    return byte == '\r' || byte == '\n';
}

bool IsCountedAscii(char character) {
    const auto byte = static_cast<unsigned char>(character);
    return byte < 0x80 && !IsLineBreakByte(byte);
}

// True when one of the eight bytes is not counted ASCII: a byte with the high
// bit set, a CR or an LF. Tests a word at a time instead of a byte at a time.
bool HasUncountedByte(std::uint64_t word) {
    return ((word & kEveryByteHighBit) | HasByte(word, '\r') | HasByte(word, '\n')) != 0;
}

#ifdef __SSE2__
// How many of the bytes are marked (0xFF) in a compare's result.
std::uint64_t CountMarked(__m128i marks) {
    const __m128i sums = _mm_sad_epu8(_mm_and_si128(marks, _mm_set1_epi8(1)), _mm_setzero_si128());
    return static_cast<std::uint64_t>(_mm_cvtsi128_si32(sums)) +
           static_cast<std::uint64_t>(_mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums)));
}
#endif

// The end of the run of counted ASCII characters that starts at `position`.
const char* SkipCountedAscii(const char* position, const char* stop) {
#ifdef __SSE2__
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    const __m128i lineFeed = _mm_set1_epi8('\n');
    for (; stop - position >= 16; position += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(position));
        // A high bit marks the bytes from 0x80 up, and the compares mark CR and LF.
        const int stops = _mm_movemask_epi8(_mm_or_si128(
            bytes,
            _mm_or_si128(_mm_cmpeq_epi8(bytes, carriageReturn), _mm_cmpeq_epi8(bytes, lineFeed))));
        if (stops != 0) {
            return position + std::countr_zero(static_cast<unsigned>(stops));
        }
    }
#endif
    for (std::uint64_t word; stop - position >= 8; position += 8) {
        std::memcpy(&word, position, sizeof word);
        if (HasUncountedByte(word)) {
            break;
        }
    }
    while (position < stop && IsCountedAscii(*position)) {
        ++position;
    }
    return position;
}

}  // namespace

// Characters: one well-formed UTF-8 sequence, or else one byte, is one
// character, so the separator and line breaks never split a character.
void TextJoiner::feedCharacters(std::string_view piece) {
    if (pendingSize_ > 0) {
        completePendingSequence(piece);
        if (pendingSize_ > 0) {
            return;  // the piece only continued the cut sequence
        }
    }
    const char* const end = piece.data() + piece.size();
    const char* rest = joinCharacters(piece.data(), end, false);
    pendingSize_ = static_cast<std::size_t>(end - rest);
    std::memcpy(pending_, rest, pendingSize_);
}

void TextJoiner::completePendingSequence(std::string_view& piece) {
    // A sequence that began in the pending bytes ends at most 3 bytes into the piece.
    unsigned char bytes[sizeof(pending_) + 3];
    const std::size_t taken = std::min<std::size_t>(3, piece.size());
    std::memcpy(bytes, pending_, pendingSize_);
    std::memcpy(bytes + pendingSize_, piece.data(), taken);
    const std::size_t available = pendingSize_ + taken;

    std::size_t position = 0;
    while (position < pendingSize_) {
        const std::size_t length =
            Utf8SequenceLength(bytes + position, available - position, false);
        if (length == 0) {
            // Still incomplete, so the piece was shorter than the sequence: keep it all.
            pendingSize_ = available - position;
            std::memcpy(pending_, bytes + position, pendingSize_);
            piece.remove_prefix(taken);
            return;
        }
        emitCharacter(reinterpret_cast<const char*>(bytes + position), length);
        position += length;
    }
    piece.remove_prefix(position - pendingSize_);
    pendingSize_ = 0;
}

const char* TextJoiner::joinCharacters(const char* begin, const char* end, bool atEnd) {
    const char* position = begin;
    while (position < end) {
        if (static_cast<unsigned char>(*position) < 0x80) {
            position = joinAscii(position, end);
            continue;
        }
        const std::size_t length =
            Utf8SequenceLength(reinterpret_cast<const unsigned char*>(position),
                               static_cast<std::size_t>(end - position), atEnd);
        if (length == 0) {
            return position;
        }
        emitCharacter(position, length);
        position += length;
    }
    return end;
}

// ASCII is the common case: runs of counted characters are copied up to the
// end of their group in one go, and CR and LF are handled in the same pass.
// Stops at the first byte of any other character.
const char* TextJoiner::joinAscii(const char* begin, const char* end) {
    // The separator's size known when it is compiled makes the loop much shorter.
    switch (settings_.separator.size()) {
        case 0:
            return joinAsciiWith<0>(begin, end);
        case 1:
            return joinAsciiWith<1>(begin, end);
        default:
            return joinAsciiWith<kLongerSeparator>(begin, end);
    }
}

// A CR or LF: copied but not counted; it still ends a group that is complete.
inline char* TextJoiner::copyLineBreakByte(char byte, char* out,
                                           std::uint64_t groupPosition) const {
    *out++ = byte;
    out = appendSeparator(out);
    if (groupPosition == 0) {
        out = appendLineBreak(out);
    }
    return out;
}

// After a run of counted characters: the line break when it completed its group.
inline char* TextJoiner::countRun(std::uint64_t run, std::uint64_t groupSize,
                                  std::uint64_t& groupPosition, char* out) const {
    groupPosition += run;
    if (groupPosition == groupSize) {
        groupPosition = 0;
        out = appendLineBreak(out);
    }
    return out;
}

#ifdef __SSE2__
// 16 bytes at a time, for a separator of at most kPaddedSeparatorSize bytes,
// up to the first byte that is not ASCII or the last whole 16 before `stop`.
template <int kSeparatorSize>
const char* TextJoiner::joinAsciiVectors(const char* position, const char* stop, char*& outAt,
                                         std::uint64_t& groupPositionAt) {
    // Copies, as stores through a char pointer could change what a reference
    // refers to, and the compiler would read it again after each.
    char* out = outAt;
    std::uint64_t groupPosition = groupPositionAt;
    const std::uint64_t groupSize = groupSize_;
    const std::size_t separatorSize =
        kSeparatorSize == kLongerSeparator ? settings_.separator.size() : kSeparatorSize;
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const __m128i separatorByte = _mm_set1_epi8(paddedSeparator_[0]);
    // 16 characters, each followed by a separator of at most one byte.
    const auto storeCharacters = [&](char* at, __m128i characters) {
        if (separatorSize == 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(at), characters);
        } else {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(at),
                             _mm_unpacklo_epi8(characters, separatorByte));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(at + 16),
                             _mm_unpackhi_epi8(characters, separatorByte));
        }
    };
    while (stop - position >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(position));
        const __m128i lineBreaks =
            _mm_or_si128(_mm_cmpeq_epi8(bytes, carriageReturn), _mm_cmpeq_epi8(bytes, lineFeed));
        // A high bit marks the bytes from 0x80 up.
        const auto high = static_cast<unsigned>(_mm_movemask_epi8(bytes));
        const auto breaks = static_cast<unsigned>(_mm_movemask_epi8(lineBreaks));
        const std::uint64_t room = groupSize - groupPosition;
        // CR and LF are written like the characters around them and only
        // do not count, so a block of ASCII that ends no group, with no CR
        // or LF at the start of a group, is written whole.
        if (separatorSize <= 1 && high == 0) {
            const std::uint64_t countedHere = 16 - CountMarked(lineBreaks);
            if (countedHere < room && (groupPosition != 0 || (breaks & 1) == 0)) {
                storeCharacters(out, bytes);
                out += 16 << separatorSize;
                position += 16;
                groupPosition += countedHere;
                continue;
            }
            // A group that ends inside a block without CR or LF, and no
            // other after it: the rest of the block is read again and
            // stored after the line break, and the block still moves on
            // by 16, so the next block's address is foreseen.
            if (breaks == 0 && 16 - room < groupSize && stop - position >= 32) {
                storeCharacters(out, bytes);
                char* const rest = appendLineBreak(out + (room << separatorSize));
                storeCharacters(rest,
                                _mm_loadu_si128(reinterpret_cast<const __m128i*>(position + room)));
                out = rest + ((16 - room) << separatorSize);
                position += 16;
                groupPosition = 16 - room;
                continue;
            }
        }
        // Otherwise up to the first byte that is not counted ASCII, or the group's end.
        const unsigned stops = high | breaks;
        if ((stops & 1) != 0) {
            if ((high & 1) != 0) {
                break;
            }
            out = copyLineBreakByte(*position++, out, groupPosition);
            continue;
        }
        const std::uint64_t run = std::min<std::uint64_t>(
            stops == 0 ? 16 : static_cast<unsigned>(std::countr_zero(stops)), room);
        // Whole blocks are stored; only the run's part is kept, within the slack.
        if (separatorSize <= 1) {
            storeCharacters(out, bytes);
            out += run << separatorSize;
        } else {
            for (std::uint64_t i = 0; i < run; ++i) {
                *out = position[i];
                out = appendSeparator(out + 1);
            }
        }
        position += run;
        out = countRun(run, groupSize, groupPosition, out);
    }
    outAt = out;
    groupPositionAt = groupPosition;
    return position;
}
#endif

template <int kSeparatorSize>
const char* TextJoiner::joinAsciiWith(const char* begin, const char* end) {
    const std::size_t separatorSize =
        kSeparatorSize == kLongerSeparator ? settings_.separator.size() : kSeparatorSize;
    const std::size_t mostPerByte = 1 + separatorSize + kLineBreak.size();
    const char* const stop =
        begin + std::min<std::size_t>(static_cast<std::size_t>(end - begin), characterBatch_);
    char* out = out_.reserve(static_cast<std::size_t>(stop - begin) * mostPerByte + kSlack);
    std::uint64_t groupPosition = groupPosition_;
    const std::uint64_t groupSize = groupSize_;

    const char* position = begin;
#ifdef __SSE2__
    if (separatorSize <= kPaddedSeparatorSize) {
        position = joinAsciiVectors<kSeparatorSize>(position, stop, out, groupPosition);
    }
#endif
    while (position < stop) {
        const auto byte = static_cast<unsigned char>(*position);
        if (byte >= 0x80) {
            break;
        }
        if (IsLineBreakByte(byte)) {
            out = copyLineBreakByte(*position++, out, groupPosition);
            continue;
        }
        const char* runStop =
            position + std::min<std::uint64_t>(groupSize - groupPosition,
                                               static_cast<std::uint64_t>(stop - position));
        const char* runEnd = SkipCountedAscii(position, runStop);
        if (separatorSize == 0) {
            std::memcpy(out, position, static_cast<std::size_t>(runEnd - position));
            out += runEnd - position;
        } else {
            for (const char* character = position; character < runEnd; ++character) {
                *out = *character;
                out = appendSeparator(out + 1);
            }
        }
        const auto run = static_cast<std::uint64_t>(runEnd - position);
        position += run;
        out = countRun(run, groupSize, groupPosition, out);
    }
    groupPosition_ = groupPosition;
    out_.commit(out);
    return position;
}

// Any character but ASCII: a UTF-8 sequence or a byte by itself. Always counted.
void TextJoiner::emitCharacter(const char* begin, std::size_t size) {
    char* out = out_.reserve(size + settings_.separator.size() + kLineBreak.size() + kSlack);
    std::memcpy(out, begin, size);
    out = appendSeparator(out + size);
    if (++groupPosition_ == groupSize_) {
        groupPosition_ = 0;
        out = appendLineBreak(out);
    }
    out_.commit(out);
}

}  // namespace brindlewick::join
