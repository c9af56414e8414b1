#include <QtTest>

#include "platform/window_turns.h"
#include "support/fake_desktop.h"

using namespace brindlewick::testing;
using namespace brindlewick::platform;

class WindowTurnsTest : public QObject {
    Q_OBJECT
private slots:
    // Each turn goes through the desktop, and the turn in which the window
    // starts closing is the one that says so.
    void aTurnGoesThroughTheDesktopAndTellsOfClosing() {
        FakeDesktop desktop;
        bool closing = false;
        WindowTurns turns(desktop, [&] { return closing; });
        QVERIFY(turns.give());
        QCOMPARE(desktop.processEventsCount(), 1);
        QVERIFY(!turns.windowClosing());

        desktop.duringProcessEvents = [&] { closing = true; };
        QVERIFY(!turns.give());
        QCOMPARE(desktop.processEventsCount(), 2);
        QVERIFY(turns.windowClosing());
    }

    void withoutACallbackTheWindowNeverCloses() {
        FakeDesktop desktop;
        WindowTurns turns(desktop, {});
        QVERIFY(turns.give());
        QVERIFY(!turns.windowClosing());
    }

    // A turn just given is not due again before the interval has passed.
    void aTurnJustGivenIsNotDue() {
        FakeDesktop desktop;
        WindowTurns turns(desktop, {});
        QVERIFY(turns.give());
        QVERIFY(!turns.due());
    }
};

QTEST_APPLESS_MAIN(WindowTurnsTest)
#include "window_turns_test.moc"
