#pragma once

#include <cstddef>
#include <optional>
#include <thread>

namespace brindlewick::filelist {

// Below this many items a second thread costs more than it saves.
inline constexpr std::size_t kItemsWorthAThread = 10000;

// Calls work(part, first, last) for the two halves of the items 0 to count - 1
// (part 0 and 1), the second half on a thread of its own when there are
// enough items; a short run is all part 0. Returns when both are done. The
// work must not throw: the thread has no one to hand an exception to.
template <typename Work>
void InTwoHalves(std::size_t count, const Work& work) {
    const std::size_t half = count >= kItemsWorthAThread ? count / 2 : count;
    std::optional<std::jthread> second;
    if (half < count) {
        second.emplace([&] { work(1, half, count); });
    }
    work(0, std::size_t{0}, half);
}

// Asks for the memory at `address` ahead of its use, where the compiler can.
inline void Prefetch(const void* address) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(address);
#else
    static_cast<void>(address);
#endif
}

}  // namespace brindlewick::filelist
