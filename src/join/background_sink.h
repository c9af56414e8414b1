#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "files/byte_sink.h"

namespace brindlewick::join {

// Hands writes to another sink on a thread of its own, so that writing the
// output overlaps with reading and joining the input. Holds up to
// kMostInFlight blocks besides the caller's, so that neither side waits for
// the other's every block; a failure of the other sink is thrown from the
// next write() or from finish(), and the blocks after the failed one are
// dropped. Destroy it before the other sink.
class BackgroundSink final : public files::ByteSink {
public:
    static constexpr std::size_t kMostInFlight = 3;

    explicit BackgroundSink(files::ByteSink& target);
    // Waits for the block in flight; a failure that was not collected is lost,
    // as the output is being abandoned anyway.
    ~BackgroundSink() override;
    BackgroundSink(const BackgroundSink&) = delete;
    BackgroundSink& operator=(const BackgroundSink&) = delete;

    void write(std::string_view bytes) override;
    // Takes the block without copying it and gives back another one.
    void writeBlock(std::unique_ptr<char[]>& block, std::size_t size,
                    std::size_t capacity) override;
    // Waits until everything written has reached the other sink, then asks it
    // to take back what lies beyond `size`.
    bool rollBack(std::uint64_t size) override;
    // Waits until everything written has reached the other sink, then
    // finishes that sink.
    void finish() override;

private:
    struct Block {
        std::unique_ptr<char[]> bytes;
        std::size_t size = 0;
        std::size_t capacity = 0;
    };

    void waitUntilIdle(std::unique_lock<std::mutex>& lock);
    void waitForRoom(std::unique_lock<std::mutex>& lock);
    // A written block of at least `capacity` bytes, or a new one.
    Block spareBlock(std::size_t capacity);
    void enqueue(std::unique_lock<std::mutex>& lock, Block block);
    void rethrowFailure();
    void work();

    files::ByteSink& target_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Block> queued_;  // full blocks, in order, not yet taken by the worker
    std::vector<Block> spare_;  // written blocks, kept for the next ones
    bool writing_ = false;      // the worker holds a block

    bool stopping_ = false;
    std::exception_ptr failure_;
    std::thread worker_;
};

}  // namespace brindlewick::join
