#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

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
    // An item with its hash, kept so that neither a look-up walking a bucket
    // nor the set growing ever hashes a text again.
    struct Seen {
        std::string text;
        std::size_t hash;
    };
    struct Key {
        std::string_view text;
        std::size_t hash;
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(const Seen& item) const { return item.hash; }
        std::size_t operator()(const Key& key) const { return key.hash; }
    };
    struct Equal {
        using is_transparent = void;
        template <typename A, typename B>
        bool operator()(const A& a, const B& b) const {
            return a.hash == b.hash && std::string_view(a.text) == std::string_view(b.text);
        }
    };

    bool itemOnLine_ = false;
    bool itemOnLineAtStart_ = false;
    std::unordered_set<Seen, Hash, Equal> seen_;
    // The items the current input added; the set's elements stay where they
    // are while it grows.
    std::vector<const Seen*> addedByInput_;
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
