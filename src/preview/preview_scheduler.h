#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "preview/preview_job.h"
#include "preview/preview_marks.h"

namespace brindlewick::preview {

class PassMailbox;

// When the preview recomputes and where: every change makes the passes before
// it stale and starts a new one after a short pause, so typing is never held
// up; a stale pass is cancelled and its results dropped. Passes run one at a
// time on a worker and report back as signals on this object's thread. While
// the preview is hidden nobody looks, so its work waits for the next show.
class PreviewScheduler final : public QObject {
    Q_OBJECT
public:
    explicit PreviewScheduler(QObject* parent = nullptr);
    // Abandons a running pass without waiting for it.
    ~PreviewScheduler() override;

    // Something the preview shows changed.
    void schedule();
    void setShown(bool shown);
    // True while a pass is pending or running.
    bool isBusy() const;

    // Runs the pass `due` asked for. Its page is turned into text with marks
    // or without on the worker, not to hold up the window.
    void start(PreviewRequest request, bool marks);

    // For tests: run on the worker after every page a pass hands over, so a
    // test can hold a pass in the middle of its work.
    void setPageHook(std::function<void()> hook) { pageHook_ = std::move(hook); }

signals:
    // Time for a pass: the preview gathers what it needs and calls start().
    void due();
    // The first page, before the size of the whole output is known.
    void pageReady(const brindlewick::preview::PreviewText& text);
    void progressed(const brindlewick::preview::PreviewProgress& progress);
    // The final page and the totals; the pass is over.
    void finished(const brindlewick::preview::PreviewText& text,
                  const brindlewick::preview::PreviewTotals& totals);
    // The engine refused the pass; it is over.
    void failed(const QString& reason);

private:
    void cancel();
    void arrivePage(std::uint64_t generation, const PreviewText& text);
    void arriveProgress(std::uint64_t generation, const PreviewProgress& progress);
    void arriveEnd(std::uint64_t generation, const PreviewText& text, const PreviewTotals& totals);
    void arriveFailure(std::uint64_t generation, const QString& reason);

    QTimer pause_;
    // Where passes send their results; closed when the scheduler goes, so a
    // pass still reading is abandoned instead of waited for.
    std::shared_ptr<PassMailbox> mailbox_;
    // Every change makes the results of earlier passes stale.
    std::uint64_t generation_ = 0;
    std::shared_ptr<std::atomic<bool>> cancelled_;
    bool running_ = false;
    bool shown_ = false;
    bool pendingWhileHidden_ = true;
    std::function<void()> pageHook_;
};

}  // namespace brindlewick::preview
