#pragma once

#include <optional>
#include <string_view>

#include "join/join_mode.h"
#include "join/output_buffer.h"
#include "join/text_joiner.h"
#include "join/utf16.h"

namespace brindlewick::join {

// Joins one input as it is read. Its bytes go to a TextJoiner as they are;
// with convertUtf16, an input that starts with a UTF-16 byte-order mark is
// decoded to UTF-8 first, the mark left out, so every mode joins characters.
// The pieces may be of any size, the mark itself cut between them.
class InputJoiner {
public:
    // Throws what TextJoiner throws. `items` is the run's item state, as
    // TextJoiner takes it.
    InputJoiner(const JoinSettings& settings, OutputBuffer& out, ItemRun* items = nullptr);

    void feed(std::string_view piece);
    void finish();

    // The UTF-16 mark the input starts with, once its first two bytes have
    // come (or it has ended), whether it is decoded or not; nothing before.
    std::optional<Utf16Mark> utf16Mark() const { return mark_; }

private:
    // Takes the input's first bytes off the piece until the mark is known.
    void lookForMark(std::string_view& piece);
    void decideFormat();
    void feedJoiner(std::string_view piece);

    JoinSettings settings_;
    OutputBuffer& out_;
    ItemRun* items_;
    std::optional<TextJoiner> joiner_;
    std::optional<Utf16Decoder> decoder_;
    std::optional<Utf16Mark> mark_;
    char firstBytes_[kUtf16MarkSize] = {};
    std::size_t firstByteCount_ = 0;
};

}  // namespace brindlewick::join
