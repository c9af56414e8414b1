#include "join/text_joiner.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

#include "join/utf8.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace brindlewick::join {

namespace {

constexpr std::string_view kLineBreak = "\r\n";  // the longest line break
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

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

char* AppendSeparator(char* out, const std::string& separator) {
    if (separator.size() == 1) {
        *out = separator[0];  // the usual case, kept free of a memcpy call
        return out + 1;
    }
    std::memcpy(out, separator.data(), separator.size());
    return out + separator.size();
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
        endLine();
        sawText_ = false;
    }
}

// Lines: CR is dropped wherever it stands and LF ends a line; each line is
// written as it arrives, so no line is ever held in memory.
void TextJoiner::feedLines(std::string_view piece) {
    const char* position = piece.data();
    const char* const end = position + piece.size();
    while (position < end) {
        const auto* lineFeed = static_cast<const char*>(
            std::memchr(position, '\n', static_cast<std::size_t>(end - position)));
        appendWithoutCarriageReturns(position, lineFeed ? lineFeed : end);
        if (lineFeed == nullptr) {
            break;
        }
        sawText_ = true;
        endLine();
        position = lineFeed + 1;
    }
}

void TextJoiner::appendWithoutCarriageReturns(const char* begin, const char* end) {
    while (begin < end) {
        const auto* carriageReturn = static_cast<const char*>(
            std::memchr(begin, '\r', static_cast<std::size_t>(end - begin)));
        const char* stop = carriageReturn ? carriageReturn : end;
        if (stop > begin) {
            out_.append(std::string_view(begin, static_cast<std::size_t>(stop - begin)));
            sawText_ = true;
            lineIsEmpty_ = false;
        }
        if (carriageReturn == nullptr) {
            break;
        }
        begin = carriageReturn + 1;
    }
}

void TextJoiner::endLine() {
    if (lineIsEmpty_ && skipEmptyLines_) {
        return;
    }
    out_.append(settings_.separator);
    if (settings_.mode == JoinMode::EveryXLines) {
        if (++groupPosition_ == groupSize_) {
            groupPosition_ = 0;
            out_.commit(appendLineBreak(out_.reserve(kLineBreak.size())));
        }
    } else if (settings_.mode == JoinMode::UntilBlankLine && lineIsEmpty_) {
        out_.commit(appendLineBreak(out_.reserve(kLineBreak.size())));
    }
    lineIsEmpty_ = true;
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
    const std::string& separator = settings_.separator;
    const std::size_t mostPerByte = 1 + separator.size() + kLineBreak.size();
    // Keeps the space reserved for one pass small, however long the separator.
    const std::size_t batch = std::max<std::size_t>(1, 65536 / mostPerByte);
    const char* const stop =
        begin + std::min<std::size_t>(static_cast<std::size_t>(end - begin), batch);
    char* out = out_.reserve(static_cast<std::size_t>(stop - begin) * mostPerByte);

    const char* position = begin;
    while (position < stop) {
        const auto byte = static_cast<unsigned char>(*position);
        if (byte >= 0x80) {
            break;
        }
        if (IsLineBreakByte(byte)) {
            // Copied but not counted; it still ends a group that is complete.
            *out++ = static_cast<char>(byte);
            out = AppendSeparator(out, separator);
            ++position;
        } else {
            const auto roomInGroup = groupSize_ - groupPosition_;
            const char* runStop =
                position +
                std::min<std::uint64_t>(roomInGroup, static_cast<std::uint64_t>(stop - position));
            const char* runEnd = SkipCountedAscii(position, runStop);
            if (separator.empty()) {
                std::memcpy(out, position, static_cast<std::size_t>(runEnd - position));
                out += runEnd - position;
            } else {
                for (const char* character = position; character < runEnd; ++character) {
                    *out++ = *character;
                    out = AppendSeparator(out, separator);
                }
            }
            groupPosition_ += static_cast<std::uint64_t>(runEnd - position);
            if (groupPosition_ == groupSize_) {
                groupPosition_ = 0;
            }
            position = runEnd;
        }
        // A run never leaves its group at 0 unless it completed it.
        if (groupPosition_ == 0) {
            out = appendLineBreak(out);
        }
    }
    out_.commit(out);
    return position;
}

// Any character but ASCII: a UTF-8 sequence or a byte by itself. Always counted.
void TextJoiner::emitCharacter(const char* begin, std::size_t size) {
    const std::string& separator = settings_.separator;
    char* out = out_.reserve(size + separator.size() + kLineBreak.size());
    std::memcpy(out, begin, size);
    out = AppendSeparator(out + size, separator);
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
