#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "join/item_joiner.h"
#include "join/join_mode.h"
#include "join/output_buffer.h"

namespace brindlewick::join {

// Joins the text of one file. The text may arrive in pieces of any size; the
// output is the same as if it had arrived in one piece, so lines, CR LF pairs,
// UTF-8 sequences, groups and a byte-order mark may straddle piece boundaries.
class TextJoiner {
public:
    // Throws std::invalid_argument when the mode counts and the count is 0,
    // and for item options in mode 2. The item options share `items` with
    // the other inputs of the run; without it the text is a run of its own.
    TextJoiner(JoinSettings settings, OutputBuffer& out, ItemRun* items = nullptr);

    void feed(std::string_view piece);
    // Ends the text: writes what its last line or last bytes still owe.
    void finish();

private:
    static constexpr std::size_t kPaddedSeparatorSize = 16;
    static constexpr std::string_view kLineBreak = "\r\n";  // the longest line break
    // Room reserved beyond what a batch needs, for the 16-byte stores near its
    // end that write past the bytes they keep. The 64-byte stores further in
    // need none: the room for the input still to come covers them.
    static constexpr std::size_t kSlack = 64;

    bool skipByteOrderMark(std::string_view& piece);
    void feedText(std::string_view piece);

    void feedLines(std::string_view piece);
    const char* joinLines(const char* begin, const char* end);
    void joinLineRuns(const char* position, const char* stop, char*& out, bool& lineIsEmpty);
    char* endLine(char* out, bool lineIsEmpty);
#ifdef __SSE2__
    const char* joinLineBlocks(const char* position, const char* stop, char*& out,
                               bool& lineIsEmpty);
    char* joinBlockRuns(const char* block, std::uint64_t breaks, char* out, bool& lineIsEmpty);
#endif

    void feedCharacters(std::string_view piece);
    const char* joinCharacters(const char* begin, const char* end, bool atEnd);
    const char* joinAscii(const char* begin, const char* end);
    // kSeparatorSize is 0, 1 or kLongerSeparator for any other size.
    static constexpr int kLongerSeparator = -1;
    template <int kSeparatorSize>
    const char* joinAsciiWith(const char* begin, const char* end);
#ifdef __SSE2__
    template <int kSeparatorSize>
    const char* joinAsciiVectors(const char* position, const char* stop, char*& out,
                                 std::uint64_t& groupPosition);
#endif
    char* copyLineBreakByte(char byte, char* out, std::uint64_t groupPosition) const;
    char* countRun(std::uint64_t run, std::uint64_t groupSize, std::uint64_t& groupPosition,
                   char* out) const;
    void emitCharacter(const char* begin, std::size_t size);
    void completePendingSequence(std::string_view& piece);
    char* appendSeparator(char* out) const;
    char* appendLineBreak(char* out) const {
        // CR first, then overwritten by the LF when the break is LF alone.
        *out = '\r';
        out += lineBreak_.size() - 1;
        *out++ = '\n';
        return out;
    }

    JoinSettings settings_;
    OutputBuffer& out_;
    std::string_view lineBreak_;  // CR LF or LF
    // The separator again, padded, so a short one is stored in one move.
    alignas(16) char paddedSeparator_[kPaddedSeparatorSize] = {};
    // Input bytes per batch, so the output of one batch always fits the room reserved for it.
    std::size_t lineBatch_ = 0;
    std::size_t characterBatch_ = 0;
    bool skipEmptyLines_ = false;  // asked for, and in a mode it applies to
    // Still at the start, where a byte-order mark to drop may be; its first
    // `byteOrderMarkMatched_` bytes have been held back.
    bool lookingForByteOrderMark_ = false;
    std::size_t byteOrderMarkMatched_ = 0;
    // Position inside the current group, so "counter is a multiple of x"
    // becomes "position is 0" and no counter can overflow.
    std::uint64_t groupSize_ = 0;
    std::uint64_t groupPosition_ = 0;
    bool sawText_ = false;     // any byte but CR so far (line modes)
    bool lineIsEmpty_ = true;  // the current line has no byte but CR
    char pending_[4] = {};     // a UTF-8 sequence cut by a piece boundary
    std::size_t pendingSize_ = 0;
    // With item options on, the lines go through these instead.
    std::unique_ptr<ItemRun> ownItems_;
    std::unique_ptr<ItemJoiner> itemJoiner_;
};

// Joins one complete input by itself, as InputJoiner does: the rule every
// mode is defined by.
std::string JoinChunk(std::string_view chunk, const JoinSettings& settings);
std::string JoinChunk(std::string_view chunk, JoinMode mode, std::string_view separator,
                      std::int32_t count);

}  // namespace brindlewick::join
