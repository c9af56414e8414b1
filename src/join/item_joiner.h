#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "join/distinct_items.h"
#include "join/join_mode.h"
#include "join/output_buffer.h"

namespace brindlewick::join {

// What the item options remember over a whole run, as items of several
// inputs share an output line (--between) and an item is compared with those
// of earlier inputs (--unique). A failed input is taken back out of it.
class ItemRun {
public:
    // Whether an item stands on the current output line, so the next one on
    // it takes a separator first.
    bool itemOnLine() const { return itemOnLine_; }
    void setItemOnLine(bool itemOnLine) { itemOnLine_ = itemOnLine; }

    // True when no equal item came before in the run; remembers it then.
    bool isNew(std::string_view item);

    // Marks the start of an input, the point takeBackInput() returns to.
    void startInput();
    // Forgets what the current input added, as its output was taken back.
    void takeBackInput();

private:
    bool itemOnLine_ = false;
    bool itemOnLineAtStart_ = false;
    DistinctItems seen_;
    std::size_t seenAtStart_ = 0;
};

// The line modes with item options: one line at a time, each turned into an
// item. A line that straddles pieces is held until its LF comes.
class ItemJoiner {
public:
    // `settings` and `run` must outlive the joiner; `groupSize` is mode 1's
    // count as a magnitude.
    ItemJoiner(const JoinSettings& settings, std::uint64_t groupSize, OutputBuffer& out,
               ItemRun& run);

    void feed(std::string_view piece);
    void finish();

private:
    void endLine(std::string_view line);
    void writeItem(std::string_view item);
    void endOutputLine();

    const JoinSettings& settings_;
    OutputBuffer& out_;
    ItemRun& run_;
    std::string_view lineBreak_;
    bool skipEmptyLines_ = false;  // asked for, and in a mode it applies to
    std::uint64_t groupSize_ = 0;
    std::uint64_t groupPosition_ = 0;
    bool sawLineFeed_ = false;
    std::string line_;  // the current line so far, without its CRs
};

}  // namespace brindlewick::join
