#include "join/background_sink.h"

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
    block_.assign(bytes);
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
            target_.write(block_);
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
