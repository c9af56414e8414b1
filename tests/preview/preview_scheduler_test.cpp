#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <fstream>

#include "preview/preview_scheduler.h"

using namespace Qt::StringLiterals;
using brindlewick::preview::PreviewRequest;
using brindlewick::preview::PreviewScheduler;
using brindlewick::preview::PreviewText;
using brindlewick::preview::PreviewTotals;

namespace {

// A pass over one file of the given text, all lines joined with ",".
PreviewRequest RequestFor(const QTemporaryDir& folder, const char* name, const char* text) {
    const std::string path = folder.filePath(QString::fromLatin1(name)).toStdString();
    std::ofstream(path, std::ios::binary) << text;
    PreviewRequest request;
    request.inputs = {path};
    request.settings.separator.push_back(',');
    return request;
}

QString FirstLine(const PreviewText& text) {
    return text.lines.empty() ? QString() : text.lines.front().text;
}

}  // namespace

class PreviewSchedulerTest : public QObject {
    Q_OBJECT
private slots:
    // Nobody looks at a hidden preview: a change waits for the next show, and
    // many changes while hidden make one pass.
    void waitsForTheShow() {
        PreviewScheduler scheduler;
        QSignalSpy due(&scheduler, &PreviewScheduler::due);
        scheduler.schedule();
        scheduler.schedule();
        QVERIFY(!scheduler.isBusy());
        QCOMPARE(due.count(), 0);

        scheduler.setShown(true);
        QVERIFY(scheduler.isBusy());
        QTRY_COMPARE(due.count(), 1);
        // No pass was started, so nothing more is pending.
        QVERIFY(!scheduler.isBusy());
    }

    // Hiding the preview in the middle of the pause drops the pass until it is
    // shown again.
    void hidingPutsOffThePass() {
        PreviewScheduler scheduler;
        QSignalSpy due(&scheduler, &PreviewScheduler::due);
        scheduler.setShown(true);
        QVERIFY(scheduler.isBusy());
        scheduler.setShown(false);
        QVERIFY(!scheduler.isBusy());
        scheduler.setShown(true);
        QTRY_COMPARE(due.count(), 1);
    }

    // A pass made stale by a change reports nothing more, even what it had
    // already sent: only the next pass's page and totals come through.
    void aStalePassIsDropped() {
        QTemporaryDir folder;
        QSemaphore gate;
        PreviewScheduler scheduler;
        scheduler.setPageHook([&gate] {
            gate.acquire();
            gate.release();
        });
        QStringList pages;
        QStringList finished;
        connect(&scheduler, &PreviewScheduler::pageReady, this,
                [&](const PreviewText& text) { pages << FirstLine(text); });
        connect(
            &scheduler, &PreviewScheduler::finished, this,
            [&](const PreviewText& text, const PreviewTotals&) { finished << FirstLine(text); });
        QSignalSpy due(&scheduler, &PreviewScheduler::due);

        scheduler.setShown(true);
        QTRY_COMPARE(due.count(), 1);
        scheduler.start(RequestFor(folder, "old.txt", "old\n"), false);
        QVERIFY(scheduler.isBusy());
        scheduler.schedule();
        QTRY_COMPARE(due.count(), 2);
        scheduler.start(RequestFor(folder, "new.txt", "new\n"), false);
        gate.release();
        QTRY_VERIFY(!scheduler.isBusy());

        QCOMPARE(finished, QStringList{u"new,,"_s});
        QVERIFY2(!pages.contains(u"old,,"_s), qPrintable(pages.join(u'|')));
    }
};

QTEST_MAIN(PreviewSchedulerTest)
#include "preview_scheduler_test.moc"
