#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brindlewick::join {

// A set of texts that only grows, or shrinks back to an earlier size, kept
// compact for --unique: every text once, one after the other in one block,
// and an open table of small slots, each with part of its text's hash. A
// look-up reads one slot, and a text only where that part matches.
class DistinctItems {
public:
    // True when `item` was not there; it is kept from then on.
    bool insert(std::string_view item);
    std::size_t size() const { return entries_.size(); }
    // Forgets every text inserted after the first `count`, so the set is as
    // it was then.
    void truncate(std::size_t count);

private:
    struct Entry {
        std::size_t offset;  // in text_
        std::size_t size;
    };
    struct Slot {
        std::uint32_t check = 0;  // the high half of the text's hash
        std::uint32_t entry = 0;  // index in entries_ + 1; 0 for an empty slot
    };

    std::string_view textOf(std::size_t entry) const {
        return std::string_view(text_).substr(entries_[entry].offset, entries_[entry].size);
    }
    // The first slot on the way from the hash's home that is empty or holds `entry`.
    std::size_t slotFor(std::uint64_t hash, std::uint32_t entry) const;
    void grow();

    std::string text_;
    std::vector<Entry> entries_;
    std::vector<Slot> slots_;  // a power of two of them, never more than 3/4 used
};

}  // namespace brindlewick::join
