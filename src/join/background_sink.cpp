#include "join/background_sink.h"

#include <algorithm>
#include <utility>

namespace brindlewick::join {

BackgroundSink::BackgroundSink(ByteSink& target) : target_(target), worker_([this] { work(); }) {}

BackgroundSink::~BackgroundSink() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    worker_.join();
}

void BackgroundSink::write(std::string_view bytes) {
    std::unique_lock lock(mutex_);
    waitUntilIdle(lock);
    rethrowFailure();
    if (blockCapacity_ < bytes.size()) {
        block_ = std::make_unique_for_overwrite<char[]>(bytes.size());
        blockCapacity_ = bytes.size();
    }
    std::copy(bytes.begin(), bytes.end(), block_.get());
    blockSize_ = bytes.size();
    startWriting(lock);
}

void BackgroundSink::writeBlock(std::unique_ptr<char[]>& block, std::size_t size,
                                std::size_t capacity) {
    std::unique_lock lock(mutex_);
    waitUntilIdle(lock);
    rethrowFailure();
    // The block written last is idle now and goes back to the caller.
    std::unique_ptr<char[]> idle = std::exchange(block_, std::move(block));
    const std::size_t idleCapacity = std::exchange(blockCapacity_, capacity);
    blockSize_ = size;
    startWriting(lock);
    // A new one on the first call, or when the caller's blocks have grown.
    block = idle && idleCapacity >= capacity ? std::move(idle)
                                             : std::make_unique_for_overwrite<char[]>(capacity);
}

void BackgroundSink::startWriting(std::unique_lock<std::mutex>& lock) {
    busy_ = true;
    lock.unlock();
    changed_.notify_all();
}

bool BackgroundSink::rollBack(std::uint64_t size) {
    std::unique_lock lock(mutex_);
    waitUntilIdle(lock);
    rethrowFailure();
    // The worker is idle until the next write, which only this caller can make.
    return target_.rollBack(size);
}

void BackgroundSink::finish() {
    {
        std::unique_lock lock(mutex_);
        waitUntilIdle(lock);
        rethrowFailure();
    }
    // The worker is idle and stays so, so the other sink is ours alone here.
    target_.finish();
}

void BackgroundSink::waitUntilIdle(std::unique_lock<std::mutex>& lock) {
    changed_.wait(lock, [this] { return !busy_; });
}

void BackgroundSink::rethrowFailure() {
    if (failure_) {
        std::rethrow_exception(std::exchange(failure_, nullptr));
    }
}

void BackgroundSink::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return busy_ || stopping_; });
        if (!busy_) {
            return;
        }
        // The caller fills no block while this one is busy, so it is read unlocked.
        lock.unlock();
        try {
            target_.write(std::string_view(block_.get(), blockSize_));
        } catch (...) {
            lock.lock();
            failure_ = std::current_exception();
            busy_ = false;
            changed_.notify_all();
            continue;
        }
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

}  // namespace brindlewick::join
