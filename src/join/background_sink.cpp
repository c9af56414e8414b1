/*
 * Runs a worker thread that takes blocks from a queue under one mutex and writes them to the
 * target sink while callers fill the next ones. A single condition variable signals every change:
 * a block queued, a block written, a failure or stopping. Written blocks return to a spare list
 * and are reused, so steady writing allocates little. rollBack and finish first wait until nothing
 * is queued or being written, and only then touch the target on the caller's thread.
 */
#include "join/background_sink.h"

#include <algorithm>
#include <utility>

namespace brindlewick::join {

BackgroundSink::BackgroundSink(files::ByteSink& target)
    : target_(target), worker_([this] { work(); }) {}

BackgroundSink::~BackgroundSink() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    // The worker still writes every queued block before it sees an empty queue and returns, so
    // this waits for all of them.
    worker_.join();
}

void BackgroundSink::write(std::string_view bytes) {
    std::unique_lock lock(mutex_);
    waitForRoom(lock);
    // A failure empties the queue, so the wait above ends and the failure surfaces here.
    rethrowFailure();
    Block block = spareBlock(bytes.size());
    std::copy(bytes.begin(), bytes.end(), block.bytes.get());
    block.size = bytes.size();
    enqueue(lock, std::move(block));
}

void BackgroundSink::writeBlock(std::unique_ptr<char[]>& block, std::size_t size,
                                std::size_t capacity) {
    std::unique_lock lock(mutex_);
    waitForRoom(lock);
    rethrowFailure();
    Block spare = spareBlock(capacity);
    // The caller keeps a spare buffer of at least `capacity` bytes, and its filled one is queued
    // uncopied.
    std::swap(block, spare.bytes);
    enqueue(lock, Block{std::move(spare.bytes), size, capacity});
}

BackgroundSink::Block BackgroundSink::spareBlock(std::size_t capacity) {
    while (!spare_.empty()) {
        Block block = std::move(spare_.back());
        spare_.pop_back();
        // Spares too small are freed as they are popped.
        if (block.capacity >= capacity) {
            return block;
        }
    }
    return Block{std::make_unique_for_overwrite<char[]>(capacity), 0, capacity};
}

void BackgroundSink::enqueue(std::unique_lock<std::mutex>& lock, Block block) {
    queued_.push_back(std::move(block));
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
    changed_.wait(lock, [this] { return queued_.empty() && !writing_; });
}

void BackgroundSink::waitForRoom(std::unique_lock<std::mutex>& lock) {
    // With kMostInFlight 3, two queued blocks plus one being written make 3, not below 3, so the
    // caller waits.
    changed_.wait(lock, [this] { return queued_.size() + (writing_ ? 1 : 0) < kMostInFlight; });
}

void BackgroundSink::rethrowFailure() {
    if (failure_) {
        std::rethrow_exception(std::exchange(failure_, nullptr));
    }
}

void BackgroundSink::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return !queued_.empty() || stopping_; });
        if (queued_.empty()) {
            return;
        }
        Block block = std::move(queued_.front());
        queued_.pop_front();
        writing_ = true;
        // Unlocked while writing, so the caller can queue the next block meanwhile.
        lock.unlock();
        std::exception_ptr failure;
        try {
            target_.write(std::string_view(block.bytes.get(), block.size));
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        writing_ = false;
        spare_.push_back(std::move(block));
        if (failure) {
            // What followed the failed block is dropped: the output is lost anyway.
            failure_ = failure;
            for (Block& dropped : queued_) {
                spare_.push_back(std::move(dropped));
            }
            queued_.clear();
        }
        changed_.notify_all();
    }
}

}  // namespace brindlewick::join
