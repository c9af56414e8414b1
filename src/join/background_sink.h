#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>

#include "join/byte_sink.h"

namespace brindlewick::join {

// Hands writes to another sink on a thread of its own, so that writing the
// output overlaps with reading and joining the input. Holds one block in
// flight besides the caller's; a failure of the other sink is thrown from the
// next write() or from finish(). Destroy it before the other sink.
class BackgroundSink final : public ByteSink {
public:
    explicit BackgroundSink(ByteSink& target);
    // Waits for the block in flight; a failure that was not collected is lost,
    // as the output is being abandoned anyway.
    ~BackgroundSink() override;
    BackgroundSink(const BackgroundSink&) = delete;
    BackgroundSink& operator=(const BackgroundSink&) = delete;

    void write(std::string_view bytes) override;
    // The same as write() for the first `size` bytes of `block`, without
    // copying them: the block is taken, and `block` comes back as another one
    // of at least `capacity` bytes for the caller to fill next.
    void writeBlock(std::unique_ptr<char[]>& block, std::size_t size, std::size_t capacity);
    // Waits until everything written has reached the other sink, then asks it
    // to take back what lies beyond `size`.
    bool rollBack(std::uint64_t size) override;
    // Waits until everything written has reached the other sink, then
    // finishes that sink.
    void finish() override;

private:
    void waitUntilIdle(std::unique_lock<std::mutex>& lock);
    void startWriting(std::unique_lock<std::mutex>& lock);
    void rethrowFailure();
    void work();

    ByteSink& target_;
    std::mutex mutex_;
    std::condition_variable changed_;
    // Written by the worker while `busy_`; kept for the next block once written.
    std::unique_ptr<char[]> block_;
    std::size_t blockSize_ = 0;
    std::size_t blockCapacity_ = 0;
    bool busy_ = false;
    bool stopping_ = false;
    std::exception_ptr failure_;
    std::thread worker_;
};

}  // namespace brindlewick::join
