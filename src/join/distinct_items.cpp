#include "join/distinct_items.h"

#include <functional>
#include <limits>
#include <stdexcept>

namespace brindlewick::join {

namespace {

std::uint64_t HashOf(std::string_view text) {
    return std::hash<std::string_view>{}(text);
}

std::uint32_t CheckOf(std::uint64_t hash) {
    return static_cast<std::uint32_t>(hash >> 32);
}

}  // namespace

bool DistinctItems::insert(std::string_view item) {
    if ((entries_.size() + 1) * 4 > slots_.size() * 3) {
        grow();
    }
    const std::uint64_t hash = HashOf(item);
    const std::uint32_t check = CheckOf(hash);
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = hash & mask;
    for (; slots_[at].entry != 0; at = (at + 1) & mask) {
        if (slots_[at].check == check && textOf(slots_[at].entry - 1) == item) {
            return false;
        }
    }
    if (entries_.size() == std::numeric_limits<std::uint32_t>::max() - 1) {
        throw std::length_error("too many distinct items to tell apart");
    }
    entries_.push_back({text_.size(), item.size()});
    text_.append(item);
    slots_[at] = {check, static_cast<std::uint32_t>(entries_.size())};
    return true;
}

// Each text went into the first empty slot on its way when it was inserted,
// past the slots of texts inserted before it only. So emptying the slots of
// the last ones, newest first, leaves every older text where its look-up finds it.
void DistinctItems::truncate(std::size_t count) {
    if (count >= entries_.size()) {
        return;
    }
    for (std::size_t entry = entries_.size(); entry-- > count;) {
        slots_[slotFor(HashOf(textOf(entry)), static_cast<std::uint32_t>(entry + 1))] = {};
    }
    text_.resize(entries_[count].offset);
    entries_.resize(count);
}

std::size_t DistinctItems::slotFor(std::uint64_t hash, std::uint32_t entry) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = hash & mask;
    while (slots_[at].entry != 0 && slots_[at].entry != entry) {
        at = (at + 1) & mask;
    }
    return at;
}

// Twice the slots, filled again in the order the texts came, which truncate() relies on.
void DistinctItems::grow() {
    slots_.assign(slots_.empty() ? 16 : slots_.size() * 2, Slot{});
    for (std::size_t entry = 0; entry < entries_.size(); ++entry) {
        const std::uint64_t hash = HashOf(textOf(entry));
        const auto index = static_cast<std::uint32_t>(entry + 1);
        slots_[slotFor(hash, index)] = {CheckOf(hash), index};
    }
}

}  // namespace brindlewick::join
