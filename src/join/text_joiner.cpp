#include "join/text_joiner.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

#include "join/line_block.h"
#include "join/utf8.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace brindlewick::join {

namespace {

constexpr std::string_view kLineBreak = "\r\n";  // the longest line break
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Room reserved beyond what a batch needs, for the 16-byte stores near its end
// that write past the bytes they keep. The 64-byte stores further in need
// none: the room for the input still to come covers them.
constexpr std::size_t kSlack = 64;
// Output reserved per batch at most, so the buffer stays small and a batch fits it.
constexpr std::size_t kBatchOutput = 65536;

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
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kHighBits = 0x8080808080808080;
    const auto hasZeroByte = [](std::uint64_t value) {
        return (value - kOnes) & ~value & kHighBits;
    };
    return ((word & kHighBits) | hasZeroByte(word ^ (kOnes * '\r')) |
            hasZeroByte(word ^ (kOnes * '\n'))) != 0;
}

#ifndef __SSE2__
// True when one of the eight bytes is a CR or an LF.
bool HasLineBreakByte(std::uint64_t word) {
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kHighBits = 0x8080808080808080;
    const auto hasZeroByte = [](std::uint64_t value) {
        return (value - kOnes) & ~value & kHighBits;
    };
    return (hasZeroByte(word ^ (kOnes * '\r')) | hasZeroByte(word ^ (kOnes * '\n'))) != 0;
}
#endif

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

std::uint64_t Magnitude(std::int32_t count) {
    const auto wide = static_cast<std::int64_t>(count);
    return static_cast<std::uint64_t>(wide < 0 ? -wide : wide);
}

}  // namespace

TextJoiner::TextJoiner(JoinSettings settings, OutputBuffer& out)
    : settings_(std::move(settings)),
      out_(out),
      lineBreak_(settings_.lfLineBreaks ? kLineBreak.substr(1) : kLineBreak),
      skipEmptyLines_(settings_.skipEmptyLines && (settings_.mode == JoinMode::AllLinesIntoOne ||
                                                   settings_.mode == JoinMode::EveryXLines)),
      lookingForByteOrderMark_(settings_.dropByteOrderMark),
      groupSize_(Magnitude(settings_.count)) {
    if (UsesCount(settings_.mode) && groupSize_ == 0) {
        throw std::invalid_argument("the count must not be 0");
    }
    const std::string& separator = settings_.separator;
    std::memcpy(paddedSeparator_, separator.data(),
                std::min(separator.size(), kPaddedSeparatorSize));
    // Keeps the room reserved for one batch small, however long the separator.
    lineBatch_ = std::max<std::size_t>(
        1, kBatchOutput / std::max<std::size_t>(1, separator.size() + kLineBreak.size()));
    characterBatch_ =
        std::max<std::size_t>(1, kBatchOutput / (1 + separator.size() + kLineBreak.size()));
}

void TextJoiner::feed(std::string_view piece) {
    if (piece.empty()) {
        // Changes nothing, and may have no data at all: memcpy from null is undefined.
        return;
    }
    if (lookingForByteOrderMark_ && !skipByteOrderMark(piece)) {
        return;  // the piece only went on with what may be a byte-order mark
    }
    feedText(piece);
}

// Takes what belongs to a byte-order mark off the start of the piece. Gives
// false while the piece has ended before the mark could be told apart.
bool TextJoiner::skipByteOrderMark(std::string_view& piece) {
    while (byteOrderMarkMatched_ < kByteOrderMark.size() && !piece.empty()) {
        if (piece.front() != kByteOrderMark[byteOrderMarkMatched_]) {
            // No mark after all: the bytes held back are text.
            lookingForByteOrderMark_ = false;
            feedText(kByteOrderMark.substr(0, byteOrderMarkMatched_));
            return true;
        }
        ++byteOrderMarkMatched_;
        piece.remove_prefix(1);
    }
    if (byteOrderMarkMatched_ == kByteOrderMark.size()) {
        lookingForByteOrderMark_ = false;
        return true;
    }
    return false;
}

void TextJoiner::feedText(std::string_view piece) {
    if (settings_.mode == JoinMode::AfterEveryXCharacters) {
        feedCharacters(piece);
    } else {
        feedLines(piece);
    }
}

void TextJoiner::finish() {
    if (lookingForByteOrderMark_) {
        // A text shorter than a mark that began like one.
        lookingForByteOrderMark_ = false;
        feedText(kByteOrderMark.substr(0, byteOrderMarkMatched_));
    }
    if (settings_.mode == JoinMode::AfterEveryXCharacters) {
        joinCharacters(pending_, pending_ + pendingSize_, true);
        pendingSize_ = 0;
    } else if (sawText_) {
        // The text after the last LF is a line too, even when it is empty.
        char* out = out_.reserve(settings_.separator.size() + kLineBreak.size() + kSlack);
        out_.commit(endLine(out, lineIsEmpty_));
        lineIsEmpty_ = true;
        sawText_ = false;
    }
}

// Lines: CR is dropped wherever it stands and LF ends a line; each line is
// written as it arrives, so no line is ever held in memory.
void TextJoiner::feedLines(std::string_view piece) {
    const char* position = piece.data();
    const char* const end = position + piece.size();
    while (position < end) {
        position = joinLines(position, end);
    }
}

// One batch of lines, in one pass that finds CR and LF together: the bytes
// between them are copied in blocks, so a line costs a few steps, not one per byte.
const char* TextJoiner::joinLines(const char* begin, const char* end) {
    const char* const stop =
        begin + std::min<std::size_t>(static_cast<std::size_t>(end - begin), lineBatch_);
    const std::size_t mostPerByte =
        std::max<std::size_t>(1, settings_.separator.size() + kLineBreak.size());
    char* out = out_.reserve(static_cast<std::size_t>(stop - begin) * mostPerByte + kSlack);
    bool lineIsEmpty = lineIsEmpty_;
    const char* position = begin;

    // Ends the line at the LF at `position`; a CR right before it was skipped already.
    const auto lineFeed = [&] {
        out = endLine(out, lineIsEmpty);
        lineIsEmpty = true;
        ++position;
    };
#ifdef __SSE2__
    position = joinLineBlocks(position, stop, out, lineIsEmpty);
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    const __m128i lineFeedByte = _mm_set1_epi8('\n');
    while (stop - position >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(position));
        // Stored whole: only the part before the first CR or LF is kept, the
        // rest is written over. The room reserved has the slack for it.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
        const auto breaks = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(
            _mm_cmpeq_epi8(bytes, carriageReturn), _mm_cmpeq_epi8(bytes, lineFeedByte))));
        if (breaks == 0) {
            out += 16;
            position += 16;
            lineIsEmpty = false;
            continue;
        }
        const int run = std::countr_zero(breaks);
        if (run > 0) {
            out += run;
            position += run;
            lineIsEmpty = false;
        }
        if (*position == '\r') {
            // Dropped; the LF of a CR LF pair is taken in the same step.
            ++position;
            if (position == stop || *position != '\n') {
                continue;
            }
        }
        lineFeed();
    }
#else
    for (std::uint64_t word; stop - position >= 8;) {
        std::memcpy(&word, position, sizeof word);
        if (!HasLineBreakByte(word)) {
            std::memcpy(out, &word, sizeof word);
            out += sizeof word;
            position += sizeof word;
            lineIsEmpty = false;
            continue;
        }
        for (const char* const wordEnd = position + sizeof word; position < wordEnd;) {
            if (*position == '\n') {
                lineFeed();
            } else if (*position++ != '\r') {
                *out++ = position[-1];
                lineIsEmpty = false;
            }
        }
    }
#endif
    while (position < stop) {
        if (*position == '\n') {
            lineFeed();
        } else if (*position++ != '\r') {
            *out++ = position[-1];
            lineIsEmpty = false;
        }
    }
    out_.commit(out);
    lineIsEmpty_ = lineIsEmpty;
    if (!lineIsEmpty) {
        sawText_ = true;
    }
    return stop;
}

#ifdef __SSE2__
// Lines 64 bytes at a time, while a block's worth more can be read beyond
// one. A CR LF pair becomes a two-byte separator, or an LF a one-byte one, at
// its own length, so a block whose line ends are all such, and owe nothing
// more, is written as it is read with the separator's bytes put in. Any other
// block is written run by run. Either way the next block is the next 64
// bytes, so the processor never waits for this block's line ends to know
// where to read.
const char* TextJoiner::joinLineBlocks(const char* position, const char* stop, char*& outAt,
                                       bool& lineIsEmptyAt) {
    // Copies, as stores through a char pointer could change what a reference
    // refers to, and the compiler would read it again after each.
    char* out = outAt;
    bool lineIsEmpty = lineIsEmptyAt;
    const std::size_t separatorSize = settings_.separator.size();
    const bool pairsInPlace = separatorSize == 2;
    const bool lineFeedsInPlace = separatorSize == 1;
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    const __m128i lineFeed = _mm_set1_epi8('\n');
    // What turns a CR, and an LF, into the separator's byte in its place.
    const __m128i fromCarriageReturn = _mm_set1_epi8(static_cast<char>('\r' ^ paddedSeparator_[0]));
    const __m128i fromLineFeed =
        _mm_set1_epi8(static_cast<char>('\n' ^ paddedSeparator_[pairsInPlace ? 1 : 0]));
    LineRules rules;
    rules.emptyLinesOwe = settings_.mode == JoinMode::UntilBlankLine || skipEmptyLines_;
    rules.grouped = settings_.mode == JoinMode::EveryXLines;
    rules.groupSize = groupSize_;
    bool endedLines = false;
    while (stop - position >= 2 * LineBlock::kSize) {
        const LineBlock block(position, carriageReturn, lineFeed);
        const std::uint64_t crs = block.carriageReturnBits;
        const std::uint64_t lfs = block.lineFeedBits;
        // With any other separator only a block without line ends qualifies.
        const bool inPlace = pairsInPlace       ? (crs << 1) == lfs && (crs >> 63) == 0
                             : lineFeedsInPlace ? crs == 0
                                                : (crs | lfs) == 0;
        // Each pair's CR, or each LF, is the first byte of a line end.
        if (inPlace && EndsLinesInPlace(pairsInPlace ? crs : lfs, lfs, lineIsEmpty, rules,
                                        groupPosition_)) [[likely]] {
            block.store(out, fromCarriageReturn, fromLineFeed);
            out += LineBlock::kSize;
            lineIsEmpty = (lfs >> 63) != 0;
            endedLines |= lfs != 0;
        } else {
            out = joinBlockRuns(position, crs | lfs, out, lineIsEmpty);
        }
        position += LineBlock::kSize;
    }
    if (endedLines) {
        sawText_ = true;
    }
    outAt = out;
    lineIsEmptyAt = lineIsEmpty;
    return position;
}

// A block written run by run: the bytes between its CRs and LFs are copied,
// a whole block's worth each time and kept as far as the run goes; a CR is
// dropped and an LF ends its line.
char* TextJoiner::joinBlockRuns(const char* block, std::uint64_t breaks, char* out,
                                bool& lineIsEmpty) {
    int from = 0;
    for (; breaks != 0; breaks &= breaks - 1) {
        const int at = std::countr_zero(breaks);
        CopyBlock(out, block + from);
        if (at > from) {
            out += at - from;
            lineIsEmpty = false;
        }
        if (block[at] == '\n') {
            out = endLine(out, lineIsEmpty);
            lineIsEmpty = true;
        }
        from = at + 1;
    }
    CopyBlock(out, block + from);
    if (from < LineBlock::kSize) {
        out += LineBlock::kSize - from;
        lineIsEmpty = false;
    }
    return out;
}
#endif

char* TextJoiner::endLine(char* out, bool lineIsEmpty) {
    sawText_ = true;  // an LF, or the end of a text with a byte but CR in it
    if (lineIsEmpty && skipEmptyLines_) {
        return out;
    }
    out = appendSeparator(out);
    if (settings_.mode == JoinMode::EveryXLines) {
        if (++groupPosition_ == groupSize_) {
            groupPosition_ = 0;
            out = appendLineBreak(out);
        }
    } else if (settings_.mode == JoinMode::UntilBlankLine && lineIsEmpty) {
        out = appendLineBreak(out);
    }
    return out;
}

// Stores a short separator in one move, which may write up to 16 bytes: every
// reservation here has kSlack bytes beyond what it needs.
char* TextJoiner::appendSeparator(char* out) const {
    const std::size_t size = settings_.separator.size();
#ifdef __SSE2__
    if (size <= kPaddedSeparatorSize) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                         _mm_load_si128(reinterpret_cast<const __m128i*>(paddedSeparator_)));
        return out + size;
    }
#endif
    std::memcpy(out, settings_.separator.data(), size);
    return out + size;
}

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
    // A CR or LF: copied but not counted; it still ends a group that is complete.
    const auto lineBreakByte = [&] {
        *out++ = *position++;
        out = appendSeparator(out);
        if (groupPosition == 0) {
            out = appendLineBreak(out);
        }
    };
    // After a run of counted characters: the line break when it completed its group.
    const auto counted = [&](std::uint64_t run) {
        position += run;
        groupPosition += run;
        if (groupPosition == groupSize) {
            groupPosition = 0;
            out = appendLineBreak(out);
        }
    };
#ifdef __SSE2__
    if (separatorSize <= kPaddedSeparatorSize) {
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
            const __m128i lineBreaks = _mm_or_si128(_mm_cmpeq_epi8(bytes, carriageReturn),
                                                    _mm_cmpeq_epi8(bytes, lineFeed));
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
                    storeCharacters(
                        rest, _mm_loadu_si128(reinterpret_cast<const __m128i*>(position + room)));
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
                lineBreakByte();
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
            counted(run);
        }
    }
#endif
    while (position < stop) {
        const auto byte = static_cast<unsigned char>(*position);
        if (byte >= 0x80) {
            break;
        }
        if (IsLineBreakByte(byte)) {
            lineBreakByte();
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
        counted(static_cast<std::uint64_t>(runEnd - position));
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

std::string JoinChunk(std::string_view chunk, const JoinSettings& settings) {
    std::string joined;
    StringSink sink(joined);
    OutputBuffer buffer(sink, 4096);
    TextJoiner joiner(settings, buffer);
    joiner.feed(chunk);
    joiner.finish();
    buffer.flush();
    return joined;
}

std::string JoinChunk(std::string_view chunk, JoinMode mode, std::string_view separator,
                      std::int32_t count) {
    return JoinChunk(chunk, JoinSettings{mode, std::string(separator), count});
}

}  // namespace brindlewick::join
