#include "join/text_joiner.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "join/input_joiner.h"
#include "join/utf8.h"

namespace brindlewick::join {

namespace {

// Output reserved per batch at most, so the buffer stays small and a batch fits it.
constexpr std::size_t kBatchOutput = 65536;

std::uint64_t Magnitude(std::int32_t count) {
    const auto wide = static_cast<std::int64_t>(count);
    return static_cast<std::uint64_t>(wide < 0 ? -wide : wide);
}

}  // namespace

TextJoiner::TextJoiner(JoinSettings settings, OutputBuffer& out, ItemRun* items)
    : settings_(std::move(settings)),
      out_(out),
      lineBreak_(LineBreakOf(settings_)),
      skipEmptyLines_(settings_.skipEmptyLines && (settings_.mode == JoinMode::AllLinesIntoOne ||
                                                   settings_.mode == JoinMode::EveryXLines)),
      lookingForByteOrderMark_(settings_.dropByteOrderMark),
      groupSize_(Magnitude(settings_.count)) {
    if (UsesCount(settings_.mode) && groupSize_ == 0) {
        throw std::invalid_argument("the count must not be 0");
    }
    if (HasItemOptions(settings_)) {
        if (settings_.mode == JoinMode::AfterEveryXCharacters) {
            throw std::invalid_argument("the item options need lines, which mode 2 does not have");
        }
        if (items == nullptr) {
            ownItems_ = std::make_unique<ItemRun>();
            items = ownItems_.get();
        }
        itemJoiner_ = std::make_unique<ItemJoiner>(settings_, groupSize_, out_, *items);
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
    if (itemJoiner_) {
        itemJoiner_->feed(piece);
    } else if (settings_.mode == JoinMode::AfterEveryXCharacters) {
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
    if (itemJoiner_) {
        itemJoiner_->finish();
    } else if (settings_.mode == JoinMode::AfterEveryXCharacters) {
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

std::string JoinChunk(std::string_view chunk, const JoinSettings& settings) {
    std::string joined;
    files::StringSink sink(joined);
    OutputBuffer buffer(sink, 4096);
    InputJoiner joiner(settings, buffer);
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
