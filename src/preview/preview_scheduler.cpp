#include "preview/preview_scheduler.h"

#include <QThreadPool>
#include <exception>
#include <mutex>

namespace brindlewick::preview {

namespace {

// Long enough to gather the changes of one action (rows added one by one, an
// option and the text it changes), short enough that the first page follows
// a change within 100 ms; a pass a keystroke makes stale stops at once.
constexpr int kPauseMs = 30;

// One pass at a time, on a pool that is never destroyed: the program's exit
// must not wait for a pass stuck on an input that gives nothing (a FIFO
// without a writer), as it would for a pool of the window's own or Qt's global one.
QThreadPool& PassPool() {
    static QThreadPool* const pool = [] {
        auto* created = new QThreadPool;
        created->setMaxThreadCount(1);
        return created;
    }();
    return *pool;
}

}  // namespace

// Carries a pass's results from its worker to the scheduler while the
// scheduler lives, and drops them once it is gone.
class PassMailbox {
public:
    explicit PassMailbox(QObject* receiver) : receiver_(receiver) {}

    template <typename Call>
    void post(Call call) {
        const std::lock_guard lock(mutex_);
        if (receiver_ != nullptr) {
            QMetaObject::invokeMethod(receiver_, std::move(call), Qt::QueuedConnection);
        }
    }
    // Results posted before this are dropped with the receiver's pending events.
    void close() {
        const std::lock_guard lock(mutex_);
        receiver_ = nullptr;
    }

private:
    std::mutex mutex_;
    QObject* receiver_;
};

PreviewScheduler::PreviewScheduler(QObject* parent)
    : QObject(parent), mailbox_(std::make_shared<PassMailbox>(this)) {
    pause_.setSingleShot(true);
    pause_.setInterval(kPauseMs);
    connect(&pause_, &QTimer::timeout, this, &PreviewScheduler::due);
}

PreviewScheduler::~PreviewScheduler() {
    mailbox_->close();
    cancel();
}

void PreviewScheduler::schedule() {
    ++generation_;
    cancel();
    if (!shown_) {
        pendingWhileHidden_ = true;
        return;
    }
    pause_.start();
}

void PreviewScheduler::setShown(bool shown) {
    shown_ = shown;
    if (shown && pendingWhileHidden_) {
        pendingWhileHidden_ = false;
        schedule();
    } else if (!shown && isBusy()) {
        pause_.stop();
        cancel();
        ++generation_;
        pendingWhileHidden_ = true;
    }
}

bool PreviewScheduler::isBusy() const {
    return pause_.isActive() || running_;
}

void PreviewScheduler::cancel() {
    if (cancelled_) {
        cancelled_->store(true, std::memory_order_relaxed);
        cancelled_.reset();
    }
    PassPool().clear();
    running_ = false;
}

void PreviewScheduler::start(PreviewRequest request, bool marks) {
    running_ = true;
    cancelled_ = std::make_shared<std::atomic<bool>>(false);
    const std::uint64_t generation = generation_;
    PassPool().start([this, generation, marks, mailbox = mailbox_, cancelled = cancelled_,
                      hook = pageHook_, request = std::move(request)]() mutable {
        // Results travel to the scheduler's thread; one that arrives after the
        // next change carries an old generation and is dropped there.
        const auto post = [&mailbox](auto call) { mailbox->post(std::move(call)); };
        try {
            PreviewJob job(std::move(request), *cancelled);
            const auto outcome = job.run(
                {[&](const PreviewPage& page) {
                     post([this, generation, text = PreviewTextOf(page, marks)] {
                         arrivePage(generation, text);
                     });
                     if (hook) {
                         hook();
                     }
                 },
                 [&](const PreviewProgress& progress) {
                     post([this, generation, progress] { arriveProgress(generation, progress); });
                 }});
            if (outcome) {
                post([this, generation, text = PreviewTextOf(outcome->page, marks),
                      totals = outcome->totals] { arriveEnd(generation, text, totals); });
            }
        } catch (const std::exception& error) {
            post([this, generation, reason = QString::fromLocal8Bit(error.what())] {
                arriveFailure(generation, reason);
            });
        }
    });
}

void PreviewScheduler::arrivePage(std::uint64_t generation, const PreviewText& text) {
    if (generation == generation_) {
        emit pageReady(text);
    }
}

void PreviewScheduler::arriveProgress(std::uint64_t generation, const PreviewProgress& progress) {
    if (generation == generation_ && running_) {
        emit progressed(progress);
    }
}

void PreviewScheduler::arriveEnd(std::uint64_t generation, const PreviewText& text,
                                 const PreviewTotals& totals) {
    if (generation != generation_) {
        return;
    }
    running_ = false;
    cancelled_.reset();
    emit finished(text, totals);
}

void PreviewScheduler::arriveFailure(std::uint64_t generation, const QString& reason) {
    if (generation != generation_) {
        return;
    }
    running_ = false;
    cancelled_.reset();
    emit failed(reason);
}

}  // namespace brindlewick::preview
