// The line modes: all lines into one, every x lines, until a blank line.
#include "join/text_joiner.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "join/byte_words.h"
#include "join/line_block.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace brindlewick::join {

#ifndef __SSE2__
namespace {

// True when one of the eight bytes is a CR or an LF.
bool HasLineBreakByte(std::uint64_t word) {
    return (HasByte(word, '\r') | HasByte(word, '\n')) != 0;
}

}  // namespace
#endif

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
#ifdef __SSE2__
    position = joinLineBlocks(position, stop, out, lineIsEmpty);
#endif
    joinLineRuns(position, stop, out, lineIsEmpty);
    out_.commit(out);
    lineIsEmpty_ = lineIsEmpty;
    if (!lineIsEmpty) {
        sawText_ = true;
    }
    return stop;
}

// What is left short of two blocks, or every line without SSE2: run by run
// between CRs and LFs, 16 bytes at a time (8 without SSE2), then byte by byte.
void TextJoiner::joinLineRuns(const char* position, const char* stop, char*& outAt,
                              bool& lineIsEmptyAt) {
    // Copies, as stores through a char pointer could change what a reference
    // refers to, and the compiler would read it again after each.
    char* out = outAt;
    bool lineIsEmpty = lineIsEmptyAt;
    // Ends the line at the LF at `position`; a CR right before it was skipped already.
    const auto lineFeed = [&] {
        out = endLine(out, lineIsEmpty);
        lineIsEmpty = true;
        ++position;
    };
#ifdef __SSE2__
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
    outAt = out;
    lineIsEmptyAt = lineIsEmpty;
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

}  // namespace brindlewick::join
