#include "join/input_joiner.h"

#include <algorithm>

namespace brindlewick::join {

InputJoiner::InputJoiner(const JoinSettings& settings, OutputBuffer& out, ItemRun* items)
    : settings_(settings), out_(out), items_(items) {
    joiner_.emplace(settings_, out_, items_);
}

void InputJoiner::feed(std::string_view piece) {
    if (!mark_) {
        lookForMark(piece);
    }
    feedJoiner(piece);
}

void InputJoiner::lookForMark(std::string_view& piece) {
    const std::string_view taken = piece.substr(0, kUtf16MarkSize - firstByteCount_);
    std::copy(taken.begin(), taken.end(), firstBytes_ + firstByteCount_);
    firstByteCount_ += taken.size();
    if (settings_.convertUtf16) {
        // Held back until it is known whether they are a mark to leave out.
        piece.remove_prefix(taken.size());
    }
    if (firstByteCount_ == kUtf16MarkSize) {
        decideFormat();
    }
}

void InputJoiner::decideFormat() {
    const std::string_view firstBytes(firstBytes_, firstByteCount_);
    mark_ = LooksLikeUtf16(firstBytes);
    if (!settings_.convertUtf16) {
        return;  // the bytes went on as they came
    }
    if (*mark_ == Utf16Mark::None) {
        joiner_->feed(firstBytes);
        return;
    }
    decoder_.emplace(*mark_);
    if (settings_.dropByteOrderMark) {
        // The input's mark is gone already; a U+FEFF after it is text. Nothing
        // has reached the joiner yet, so it starts afresh without looking.
        JoinSettings decoded = settings_;
        decoded.dropByteOrderMark = false;
        joiner_.emplace(decoded, out_, items_);
    }
}

void InputJoiner::feedJoiner(std::string_view piece) {
    if (decoder_) {
        joiner_->feed(decoder_->decode(piece));
    } else {
        joiner_->feed(piece);
    }
}

void InputJoiner::finish() {
    if (!mark_) {
        decideFormat();  // an input shorter than a mark
    }
    if (decoder_) {
        joiner_->feed(decoder_->finish());
    }
    joiner_->finish();
}

}  // namespace brindlewick::join
