/*
 * Tests the error report shown as a message box through a FakeDesktop, which records each call and
 * answers from replies queued in advance. ReportApplicationError writes a fixed form: the
 * description, CR LF, the location and step number, two bare CRs, then a closing request. An
 * ErrorTrap runs numbered steps of a procedure. When a step throws, the trap reports the failure
 * with that step's number and goes on. When an interceptor claims an ApplicationError, the trap
 * ends instead and shows nothing. Each test queues one Ok for each message it expects.
 */
#include <QtTest>

#include <stdexcept>

#include "files/file_error.h"
#include "platform/application_error.h"
#include "platform/error_locations.h"
#include "platform/error_trap.h"
#include "support/fake_desktop.h"

using namespace brindlewick::testing;
using namespace brindlewick::platform;
using namespace Qt::StringLiterals;

class ErrorReportingTest : public QObject {
    Q_OBJECT
private slots:
    void messageText_data() {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("description");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("expected");
        // The expected text pins the exact line breaks: CR LF after the description, and two bare
        // CRs before the closing line.
        QTest::newRow("start-up")
            << locations::kForm_Load.toString() << u"File not found"_s << 100
            << u"File not found\r\nin Brindlewick2021/08/31.Form1.Form_Load at line "
               u"100\r\rPlease email screenshot of this message to "
               u"support@brindlewick.example"_s;
        // An empty description still leaves the leading CR LF.
        QTest::newRow("empty description")
            << locations::kPushButton2_Click.toString() << QString() << 242
            << u"\r\nin Brindlewick2021/08/31.Form1.PushButton2_Click at line 242\r\rPlease email "
               u"screenshot of this message to support@brindlewick.example"_s;
        QTest::newRow("folder scan")
            << locations::kGetSubDirectories2016.toString() << u"Path not found"_s << 334
            << u"Path not found\r\nin KestruneTitle2021/08/31.AddFolder.GetSubDirectories2016 at "
               u"line 334\r\rPlease email screenshot of this message to "
               u"support@brindlewick.example"_s;
    }
    void messageText() {
        QFETCH(QString, location);
        QFETCH(QString, description);
        QFETCH(int, step);
        QFETCH(QString, expected);
        FakeDesktop desktop;
        // answerMessage queues the reply the fake gives to the next message box.
        desktop.answerMessage(MessageAnswer::Ok);
        ReportApplicationError(desktop, location, description, step);
        // A single report makes exactly one call, and it is a warning box.
        QCOMPARE(desktop.calls.size(), 1);
        const DesktopCall& shown = desktop.calls.first();
        QCOMPARE(shown.text, expected);
        QCOMPARE(shown.title, u"Application Error"_s);
        QCOMPARE(shown.style, MessageStyle::Warning);
    }

    void trappedProcedureReportsEachFailureAndCarriesOn() {
        FakeDesktop desktop;
        desktop.answerMessage(MessageAnswer::Ok);
        desktop.answerMessage(MessageAnswer::Ok);
        QStringList done;
        // step returns true only when its body ran without throwing.
        ErrorTrap trap(desktop, locations::kPushButton8_Click);
        QVERIFY(trap.step(100, [&] { done << u"100"_s; }));
        // The throw stops the body, so "102 finished" is never added, but the trap still runs step
        // 104.
        QVERIFY(!trap.step(102, [&] {
            done << u"102 begun"_s;
            throw ApplicationError(u"Invalid procedure call or argument"_s, kInvalidArgumentCode);
            done << u"102 finished"_s;
        }));
        QVERIFY(trap.step(104, [&] { done << u"104"_s; }));
        // A FileError, which is not an ApplicationError, is reported too. Its text is the path, a
        // colon, and the system's text for ENOENT.
        QVERIFY(
            !trap.step(106, [] { throw brindlewick::files::FileError("/data/in.txt", ENOENT); }));
        QVERIFY(trap.step(108, [&] { done << u"108"_s; }));

        // Steps 104 and 108 ran after failures, which shows the trap carries on.
        QCOMPARE(done, (QStringList{u"100"_s, u"102 begun"_s, u"104"_s, u"108"_s}));
        const QList<DesktopCall> messages = desktop.callsOf(DesktopCall::Kind::Message);
        QCOMPARE(messages.size(), 2);
        QVERIFY(messages[0].text.startsWith(
            u"Invalid procedure call or argument\r\nin Brindlewick2021/08/31.Form1.PushButton8_Click at line 102\r\r"_s));
        QVERIFY(messages[1].text.startsWith(
            u"/data/in.txt: No such file or directory\r\nin Brindlewick2021/08/31.Form1.PushButton8_Click at line 106\r\r"_s));
    }

    // A failure caught elsewhere and reported reads exactly as the same
    // failure thrown in a step, and an interceptor sees it the same way.
    void reportedFailureReadsAsAFailedStep() {
        FakeDesktop thrown;
        FakeDesktop reported;
        // Each desktop gets two Ok replies, because the intercepted failure shows no message.
        for (FakeDesktop* desktop : {&thrown, &reported}) {
            desktop->answerMessage(MessageAnswer::Ok);
            desktop->answerMessage(MessageAnswer::Ok);
        }
#ifdef _WIN32
        // A name there is UTF-16: one outside ASCII stands in for the odd byte.
        const brindlewick::files::FileError file(L"C:\\data\\Gr\u00FC\u00DFe.txt", EACCES);
        const QString shownName = u"C:\\data\\Gr\u00FC\u00DFe.txt"_s;
#else
        // On POSIX the byte 0xFF is not UTF-8, so the name shows it as the text \xFF.
        const brindlewick::files::FileError file("/data/\xFF.txt", EACCES);
        const QString shownName = u"\\xFF.txt"_s;
#endif
        const ApplicationError application(u"Disk full"_s, kFileAccessCode);
        const ApplicationError intercepted(u"Too many files"_s, kTooManyFilesCode);
        // The interceptor claims only kTooManyFilesCode. That third failure ends the trap without
        // a message, so each desktop records two messages.
        const auto intercept = [](const ApplicationError& error) {
            return error.code() == kTooManyFilesCode;
        };

        ErrorTrap stepping(thrown, locations::kPushButton2_Click, intercept);
        stepping.step(142, [&] { throw file; });
        stepping.step(228, [&] { throw application; });
        stepping.step(230, [&] { throw intercepted; });
        ErrorTrap reporting(reported, locations::kPushButton2_Click, intercept);
        reporting.report(142, file);
        reporting.report(228, application);
        reporting.report(230, intercepted);

        // The intercepted report ended the trap, the same as the intercepted throw in a step does.
        QVERIFY(reporting.ended());
        const QList<DesktopCall> expected = thrown.callsOf(DesktopCall::Kind::Message);
        const QList<DesktopCall> messages = reported.callsOf(DesktopCall::Kind::Message);
        QCOMPARE(messages.size(), 2);
        QCOMPARE(expected.size(), 2);
        for (qsizetype i = 0; i < messages.size(); ++i) {
            QCOMPARE(messages[i].text, expected[i].text);
        }
        QVERIFY(messages[0].text.contains(shownName));
        QVERIFY(messages[1].text.contains(u"at line 228"_s));
        // Ended, the trap says nothing more.
        reporting.report(232, application);
        // Only two messages are recorded, because the ended trap ignored the report made after it
        // ended.
        QCOMPARE(reported.callsOf(DesktopCall::Kind::Message).size(), 2);
    }

    void failedTestRunsTheThenBranch() {
        FakeDesktop desktop;
        desktop.answerMessage(MessageAnswer::Ok);
        ErrorTrap trap(desktop, locations::kPushButton3_Click);
        // test returns what the body returns. A body that throws is reported and counts as true,
        // so the then branch runs.
        QVERIFY(!trap.test(100, [] { return false; }));
        QVERIFY(trap.test(102, [] { return true; }));
        QVERIFY(trap.test(104, []() -> bool { throw std::runtime_error("bad conversion"); }));
        // Only the body that threw produced a message.
        QCOMPARE(desktop.callsOf(DesktopCall::Kind::Message).size(), 1);
    }

    void interceptedFailureEndsTheProcedureWithoutTheCommonMessage_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("ends");
        QTest::newRow("too many files") << kTooManyFilesCode << true;
        QTest::newRow("any other code") << kFileAccessCode << false;
    }
    void interceptedFailureEndsTheProcedureWithoutTheCommonMessage() {
        QFETCH(int, code);
        QFETCH(bool, ends);
        FakeDesktop desktop;
        // An Ok is queued only when a message is expected. The intercepted code shows none.
        if (!ends) {
            desktop.answerMessage(MessageAnswer::Ok);
        }
        // The interceptor decides from the error code alone, not from the message text.
        ErrorTrap trap(desktop, locations::kPushButton1_Click, [](const ApplicationError& error) {
            return error.code() == kTooManyFilesCode;
        });
        trap.step(102, [&] { throw ApplicationError(u"buffer too small"_s, code); });
        bool laterStepRan = false;
        trap.step(104, [&] { laterStepRan = true; });

        // An ended trap skips every later step, so step 104's body runs only when the trap did not
        // end.
        QCOMPARE(trap.ended(), ends);
        QCOMPARE(laterStepRan, !ends);
        QCOMPARE(desktop.callsOf(DesktopCall::Kind::Message).size(), ends ? 0 : 1);
    }
};

QTEST_APPLESS_MAIN(ErrorReportingTest)
#include "error_reporting_test.moc"
