#pragma once

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <string>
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
    // Waits until everything written has reached the other sink, then asks it
    // to take back what lies beyond `size`.
    bool rollBack(std::uint64_t size) override;
    // Waits until everything written has reached the other sink, then
    // finishes that sink.
    void finish() override;

private:
    void waitUntilIdle(std::unique_lock<std::mutex>& lock);
    void rethrowFailure();
    void work();

    ByteSink& target_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string block_;  // written by the worker while `busy_`
    bool busy_ = false;
    bool stopping_ = false;
    std::exception_ptr failure_;
    std::thread worker_;
};

}  // namespace brindlewick::join
