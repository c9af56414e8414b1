/*
 * Checks the scripted desktop itself: answers come back in scripted order across separate queues,
 * the processEvents hook runs on each call, refused targets throw ApplicationError while others
 * open, and an unscripted dialog both fails the test and throws. The last two slots mark the qFail
 * that FakeDesktop raises as an expected failure, so they can pass and still check what was
 * recorded.
 */
#include <QtTest>
#include <stdexcept>

#include "platform/application_error.h"
#include "support/fake_desktop.h"

using namespace brindlewick::platform;
using namespace brindlewick::testing;
using namespace Qt::StringLiterals;

class FakeDesktopTest : public QObject {
    Q_OBJECT
private slots:
    // The text answer is enqueued between the two message answers, yet the messages still come
    // back No then Yes, because each kind of answer has its own queue.
    void answersInScriptedOrder() {
        FakeDesktop desktop;
        desktop.answerMessage(MessageAnswer::No);
        desktop.answerMessage(MessageAnswer::Yes);
        desktop.answerText(u"csv"_s);
        QCOMPARE(desktop.showMessage(u"first"_s, MessageStyle::YesNo), MessageAnswer::No);
        QCOMPARE(desktop.askText(u"Extension?"_s, QString(), u"txt"_s), u"csv"_s);
        QCOMPARE(desktop.showMessage(u"second"_s, MessageStyle::YesNo), MessageAnswer::Yes);
        QCOMPARE(desktop.callsOf(DesktopCall::Kind::AskText).first().defaultText, u"txt"_s);
    }

    void processEventsRunsTheScriptedAction() {
        FakeDesktop desktop;
        int ran = 0;
        desktop.duringProcessEvents = [&] { ++ran; };
        desktop.processEvents();
        desktop.processEvents();
        QCOMPARE(ran, 2);
        QCOMPARE(desktop.processEventsCount(), 2);
    }

    // A refused opening throws only after its call is recorded, so each kind counts both the
    // opening that succeeded and the one that was refused.
    void refusedOpeningThrowsAndOthersOpen() {
        FakeDesktop desktop;
        desktop.refuseToOpen(u"/data/results"_s);
        desktop.refuseToOpen(u"https://www.brindlewick.example/"_s);
        desktop.openFolder(u"/data/other"_s);
        QVERIFY_THROWS_EXCEPTION(ApplicationError, desktop.openFolder(u"/data/results"_s));
        desktop.openAddress(QUrl(u"https://other.example/"_s));
        QVERIFY_THROWS_EXCEPTION(ApplicationError,
                                 desktop.openAddress(QUrl(u"https://www.brindlewick.example/"_s)));
        QCOMPARE(desktop.callsOf(DesktopCall::Kind::OpenFolder).size(), 2);
        QCOMPARE(desktop.callsOf(DesktopCall::Kind::OpenAddress).size(), 2);
        desktop.refuseToOpen(u"/data/results/joined.txt"_s);
        desktop.openFile(u"/data/other.txt"_s);
        QVERIFY_THROWS_EXCEPTION(ApplicationError, desktop.openFile(u"/data/results/joined.txt"_s));
        QCOMPARE(desktop.callsOf(DesktopCall::Kind::OpenFile).size(), 2);
    }

    // The first save dialog uses up the only answer, so the second is unscripted. QEXPECT_FAIL
    // with Continue makes the qFail inside next() an expected failure and lets the slot go on to
    // count both calls.
    void unscriptedSaveDialogFailsTheTest() {
        FakeDesktop desktop;
        desktop.answerSaveFile(u"/data/list.txt"_s);
        QCOMPARE(desktop.chooseSaveFile(u"Save List"_s, QString()), u"/data/list.txt"_s);
        QEXPECT_FAIL("", "an unscripted dialog must fail the running test", Continue);
        QVERIFY_THROWS_EXCEPTION(std::logic_error,
                                 desktop.chooseSaveFile(u"Save List"_s, QString()));
        QCOMPARE(desktop.calls.size(), 2);
    }

    void unscriptedDialogFailsTheTest() {
        FakeDesktop desktop;
        QEXPECT_FAIL("", "an unscripted dialog must fail the running test", Continue);
        QVERIFY_THROWS_EXCEPTION(std::logic_error, desktop.chooseFolder(u"Pick"_s, QString()));
        // The call is appended before the empty queue is found, so it counts even though the
        // dialog never answered.
        QCOMPARE(desktop.calls.size(), 1);
    }
};

QTEST_APPLESS_MAIN(FakeDesktopTest)
#include "fake_desktop_test.moc"
