/*
 * Tests Start Joining (PushButton2) end to end through a loaded Form1 and the fake desktop.
 * JoinWindow prepares a results folder, a comma separator and input files in the fixture folder.
 * Each test queues the desktop's answers before the click and then checks the output bytes, the
 * messages and prompts, and the pointer and progress bar left behind. duringProcessEvents and
 * duringMessage run test code inside the run's turns, so a test can stop, close or change the
 * window partway through. Expected outputs for the counting modes are built with join::JoinChunk.
 */
#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QProgressBar>
#include <QtTest>

#include "join/text_joiner.h"
#include "platform/settings_store.h"
#include "support/native_form.h"
#include "window_fixture.h"

using namespace brindlewick::testing;
using namespace Qt::StringLiterals;
using namespace brindlewick::window;
using brindlewick::platform::JoinOptions;
using namespace brindlewick::platform;

namespace {

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    // An unreadable file gives "<missing>", so a comparison fails and shows that text instead of
    // matching an empty output.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// QIODevice::WriteOnly truncates, so an existing "old output" is replaced completely.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A started window with a results folder and input files of its own.
struct JoinWindow {
    // The results folder lives inside the fixture folder, beside the input files. Text2 names it
    // and Text1 holds a comma.
    JoinWindow() {
        window.form.Form_Load();
        QVERIFY(QDir(window.folder.path()).mkpath(u"results"_s));
        results = window.folder.filePath(u"results"_s);
        setText(u"Text2"_s, results);
        setText(u"Text1"_s, u","_s);
    }

    QString input(const QString& name, const QByteArray& bytes) {
        const QString path = window.folder.filePath(name);
        WriteBytes(path, bytes);
        return path;
    }
    void list(const QStringList& paths) { window.form.fileList().append(paths); }
    void setText(const QString& box, const QString& text) {
        window.form.findChild<QLineEdit*>(box)->setText(text);
    }
    // From the rows in this file: 0 joins all lines, 1 counts lines, 2 counts characters and 3
    // stops at a blank line. Only 1 and 2 ask for a count.
    void setMode(int index) {
        window.form.findChild<QComboBox*>(u"Combo1"_s)->setCurrentIndex(index);
    }
    // The buttons used here are 2 (start), 6 (Clear List) and 8 (results folder picker).
    void click(int button) {
        window.form.findChild<QAbstractButton*>(u"PushButton%1"_s.arg(button))->click();
    }
    // Turns an option on or off through its item in the Options menu.
    void setOption(JoinOptions::Option option, bool on) {
        // trigger() flips a checkable action, so it is called only when the state differs. Calling
        // it every time would turn an option that is already on back off.
        QAction* item = MenuItem(window.form, u"Options"_s, JoinOptions::caption(option));
        if (item->isChecked() != on) {
            item->trigger();
        }
    }
    QAction& stopItem() { return *MenuItem(window.form, u"File"_s, u"Stop Joining"_s); }
    // Hidden entries are included, so a hidden file left behind by a run would break the checks
    // that only joined.txt is there.
    QStringList resultsFolder() const {
        return QDir(results).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
    QProgressBar& bar() { return *window.form.findChild<QProgressBar*>(u"ProgressBar1"_s); }
    // doneMessage embeds this same text, so the checked file and the expected message use one
    // spelling of the path.
    QString output() const { return NativeForm(results + u"/joined.txt"_s); }
    QList<DesktopCall> messages() const {
        return window.desktop.callsOf(DesktopCall::Kind::Message);
    }
    QList<DesktopCall> prompts() const {
        return window.desktop.callsOf(DesktopCall::Kind::AskText);
    }
    QString doneMessage() const { return u"Done.\r\r"_s + output() + u"\r\n\r\nwas created."_s; }

    WindowFixture window;
    FakeDesktop& desktop = window.desktop;
    QString results;
};

}  // namespace

// Needed for QList<JoinOptions::Option> to be used as a QTest data column and in QFETCH.
Q_DECLARE_METATYPE(JoinOptions::Option)

class StartJoiningTest : public QObject {
    Q_OBJECT
private slots:
    void joinsEveryListedFileInOrder() {
        JoinWindow w;
        // "1\r\n2" is two lines. Listing a, b, a joins a twice, giving "1,2,3,1,2,", which
        // replaces the old output.
        const QString a = w.input(u"a.txt"_s, "1\r\n2");
        const QString b = w.input(u"b.txt"_s, "3");
        WriteBytes(w.output(), "old output");
        w.list({a, b, a});
        w.desktop.answerMessage(MessageAnswer::Ok);
        // "Done." shows over a window that is already idle again.
        QStringList behindTheMessage;
        // Records the bar and pointer at the moment "Done." shows. Expecting the idle format and
        // value 0 means they are reset before the message.
        w.desktop.duringMessage = [&] {
            behindTheMessage << w.bar().format() << QString::number(w.bar().value())
                             << QString::number(w.window.form.pointer().value());
        };
        w.click(2);
        QCOMPARE(behindTheMessage, (QStringList{u"Progress Bar"_s, u"0"_s, u"0"_s}));

        QCOMPARE(ReadBytes(w.output()), QByteArray("1,2,3,1,2,"));
        QCOMPARE(w.messages().size(), 1);
        QCOMPARE(w.messages().first().text, w.doneMessage());
        QCOMPARE(w.messages().first().style, MessageStyle::Ok);
        QCOMPARE(w.messages().first().title, QString());
        QCOMPARE(w.prompts().size(), 0);
        // One turn before every file.
        QCOMPARE(w.desktop.processEventsCount(), 3);
        QCOMPARE(w.window.form.pointer().value(), PointerState::Default);
        QCOMPARE(w.bar().value(), 0);
        QCOMPARE(w.bar().format(), u"Progress Bar"_s);
        QVERIFY(!w.window.form.isJoining());
        // Only joined.txt is left, so no other file from the run remains.
        QCOMPARE(QDir(w.results).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{u"joined.txt"_s});
    }

    void countPrompt_data() {
        // Each row holds the mode, the answers in the order given, the prompt and title expected,
        // and the count used to build the expected output. A count of 0 means no prompt.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("count");
        const QString lines = u"Enter number of lines:"_s;
        const QString linesTitle = u"Input Number of Lines"_s;
        QTest::newRow("all lines: no prompt") << 0 << QStringList{} << QString() << QString() << 0;
        QTest::newRow("until blank line: no prompt")
            << 3 << QStringList{} << QString() << QString() << 0;
        QTest::newRow("lines: default accepted")
            << 1 << QStringList{u"3"_s} << lines << linesTitle << 3;
        QTest::newRow("lines: zero, too big and words asked again")
            << 1 << QStringList{u"0.4"_s, u"3e10"_s, u"two"_s, u"2"_s} << lines << linesTitle << 2;
        QTest::newRow("characters")
            << 2 << QStringList{u"x"_s, u"4"_s} << u"Enter after every x characters:"_s
            << u"Input After Every x Characters"_s << 4;
    }
    void countPrompt() {
        QFETCH(int, mode);
        QFETCH(QStringList, answers);
        QFETCH(QString, prompt);
        QFETCH(QString, title);
        QFETCH(int, count);
        // The text holds CRLF line ends and a blank line, so mode 3 stops early there.
        const std::string text = "ab\r\ncd\r\n\r\nef\r\n";
        JoinWindow w;
        w.list({w.input(u"a.txt"_s, QByteArray::fromStdString(text))});
        w.setMode(mode);
        for (const QString& answer : answers) {
            w.desktop.answerText(answer);
        }
        w.desktop.answerMessage(MessageAnswer::Ok);
        w.click(2);

        const QList<DesktopCall> prompts = w.prompts();
        QCOMPARE(prompts.size(), answers.size());
        for (const DesktopCall& call : prompts) {
            QCOMPARE(call.text, prompt);
            QCOMPARE(call.title, title);
            // Every prompt, including repeated ones, offers "3" as its default.
            QCOMPARE(call.defaultText, u"3"_s);
        }
        const std::string joined =
            brindlewick::join::JoinChunk(text, brindlewick::join::JoinMode(mode), ",", count);
        QCOMPARE(ReadBytes(w.output()), QByteArray::fromStdString(joined));
        QCOMPARE(w.messages().first().text, w.doneMessage());
    }

    // Cancel (or Esc, or closing the box) answers empty text: the run ends
    // there, with the old output as it was and nothing said.
    void leavingTheCountPromptAbandonsTheRun_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("answers");
        QTest::newRow("lines: cancel") << 1 << QStringList{QString()};
        QTest::newRow("lines: blank") << 1 << QStringList{u"  "_s};
        QTest::newRow("characters: words, then cancel") << 2 << QStringList{u"two"_s, QString()};
    }
    void leavingTheCountPromptAbandonsTheRun() {
        QFETCH(int, mode);
        QFETCH(QStringList, answers);
        JoinWindow w;
        // No Ok is queued: an abandoned run must show no message at all.
        w.list({w.input(u"a.txt"_s, "a\nb\n")});
        WriteBytes(w.output(), "old output");
        w.setMode(mode);
        for (const QString& answer : answers) {
            w.desktop.answerText(answer);
        }
        w.click(2);

        QCOMPARE(w.prompts().size(), answers.size());
        QCOMPARE(w.messages().size(), 0);
        QCOMPARE(ReadBytes(w.output()), QByteArray("old output"));
        // The folder still holds only the old joined.txt, with nothing added beside it.
        QCOMPARE(w.resultsFolder(), QStringList{u"joined.txt"_s});
        QCOMPARE(w.window.form.pointer().value(), PointerState::Default);
        QCOMPARE(w.bar().format(), u"Progress Bar"_s);
        QVERIFY(!w.window.form.isJoining());
    }

    void countPromptOffersThePreviewsCount() {
        JoinWindow w;
        w.list({w.input(u"a.txt"_s, "a\nb\nc")});
        w.setMode(1);
        w.window.form.showPreview();
        // The preview's count box sets the prompt's default. "a\nb\nc" in groups of 2 gives
        // "a,b,", then "\r\n", then "c,".
        w.window.form.findChild<QLineEdit*>(u"PreviewCount"_s)->setText(u"2"_s);
        w.desktop.answerText(u"2"_s);
        w.desktop.answerMessage(MessageAnswer::Ok);
        w.click(2);
        QCOMPARE(w.prompts().first().defaultText, u"2"_s);
        QCOMPARE(ReadBytes(w.output()), QByteArray("a,b,\r\nc,"));
    }

    void refusalsChangeNothing_data() {
        // Each row decides whether the list is filled, which folder Text2 names inside the fixture
        // folder (empty means a blank box), and the refusal expected.
        QTest::addColumn<bool>("withFiles");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("message");
        const QString noFolder = u"Folder does not exist. Please select another folder."_s;
        QTest::newRow("empty list") << false << u"results"_s << u"No files added."_s;
        QTest::newRow("missing folder") << true << u"missing"_s << noFolder;
        // A path that names a file is refused the same way as a missing folder.
        QTest::newRow("a file") << true << u"a.txt"_s << noFolder;
        QTest::newRow("empty text") << true << QString() << noFolder;
    }
    void refusalsChangeNothing() {
        QFETCH(bool, withFiles);
        QFETCH(QString, folder);
        QFETCH(QString, message);
        JoinWindow w;
        const QString a = w.input(u"a.txt"_s, "x\n");
        if (withFiles) {
            w.list({a});
        }
        w.setText(u"Text2"_s, folder.isEmpty() ? QString() : w.window.folder.filePath(folder));
        WriteBytes(w.output(), "old output");
        w.setMode(1);
        w.desktop.answerMessage(MessageAnswer::Ok);
        w.click(2);

        // Exactly one call, the refusal. Even with mode 1 set, no count is asked.
        QCOMPARE(w.desktop.calls.size(), 1);
        QCOMPARE(w.messages().first().text, message);
        QCOMPARE(w.messages().first().style, MessageStyle::Ok);
        QCOMPARE(ReadBytes(w.output()), QByteArray("old output"));
        QCOMPARE(w.window.form.pointer().value(), PointerState::Default);
        QVERIFY(!w.window.form.isJoining());
    }

    void unreadableFileIsReportedAndContributesNothing() {
        JoinWindow w;
        const QString missing = w.window.folder.filePath(u"missing.txt"_s);
        // The missing file sits in the middle. Its error comes first, and a and b still give
        // "a,b,".
        w.list({w.input(u"a.txt"_s, "a"), missing, w.input(u"b.txt"_s, "b")});
        w.desktop.answerMessage(MessageAnswer::Ok);
        w.desktop.answerMessage(MessageAnswer::Ok);
        w.click(2);

        QCOMPARE(ReadBytes(w.output()), QByteArray("a,b,"));
        QCOMPARE(w.messages().size(), 2);
        const DesktopCall error = w.messages().first();
        QCOMPARE(error.title, u"Application Error"_s);
        QVERIFY2(error.text.startsWith(missing + u": No such file or directory\r\n"_s),
                 qPrintable(error.text));
        QVERIFY(error.text.contains(u"PushButton2_Click at line 142"_s));
        QCOMPARE(w.messages().last().text, w.doneMessage());
    }

    void writeFailureIsReportedWithoutSuccessAndLeavesNothing() {
#ifdef _WIN32
        QSKIP("Windows does not let a folder be removed while a file in it is open");
#endif
        JoinWindow w;
        w.list({w.input(u"a.txt"_s, "a\n"), w.input(u"b.txt"_s, "b\n")});
        // The results folder vanishes while the run gives the window a turn.
        w.desktop.duringProcessEvents = [&] {
            if (w.desktop.processEventsCount() == 2) {
                QVERIFY(QDir(w.results).removeRecursively());
            }
        };
        w.desktop.answerMessage(MessageAnswer::Ok);
        w.click(2);

        QCOMPARE(w.messages().size(), 1);
        const DesktopCall error = w.messages().first();
        QCOMPARE(error.title, u"Application Error"_s);
        // The error names the output path. There is no "Done.", and no output file is left in the
        // folder.
        QVERIFY2(error.text.startsWith(w.output() + u": "_s), qPrintable(error.text));
        QVERIFY(error.text.contains(u"PushButton2_Click at line 228"_s));
        QVERIFY(!QFileInfo::exists(w.output()));
        QCOMPARE(w.window.form.pointer().value(), PointerState::Default);
        QCOMPARE(w.bar().format(), u"Progress Bar"_s);
    }

    void emptyInputsGiveAnEmptyOutput() {
        JoinWindow w;
        // Two empty inputs give an empty output and still show "Done.".
        w.list({w.input(u"a.txt"_s, ""), w.input(u"b.txt"_s, "")});
        w.desktop.answerMessage(MessageAnswer::Ok);
        w.click(2);
        QCOMPARE(ReadBytes(w.output()), QByteArray());
        QCOMPARE(w.messages().first().text, w.doneMessage());
    }

    void trailingSeparatorGivesTheSameOutput() {
        JoinWindow w;
        // The separator at the end changes neither the written path nor the path shown in "Done.".
        w.setText(u"Text2"_s, w.results + QDir::separator());
        w.list({w.input(u"a.txt"_s, "a")});
        w.desktop.answerMessage(MessageAnswer::Ok);
        w.click(2);
        QCOMPARE(w.messages().first().text, w.doneMessage());
        QCOMPARE(ReadBytes(w.output()), QByteArray("a,"));
    }

    // As in a shell, a leading "~/" is the home folder; the box keeps what was typed.
    void tildeInTheResultsFolderIsTheHomeFolder_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("tilde slash") << u"~/results"_s;
        QTest::newRow("trailing separator") << u"~/results/"_s;
        QTest::newRow("doubled separator") << u"~//results"_s;
    }
    void tildeInTheResultsFolderIsTheHomeFolder() {
#ifdef _WIN32
        QSKIP(
            "Windows names the home folder from the account, not from HOME, which a test may set");
#endif
        QFETCH(QString, typed);
        JoinWindow w;
        const QByteArray oldHome = qgetenv("HOME");
        // HOME points at the fixture folder, so "~/results" names the same folder as w.results.
        qputenv("HOME", QFile::encodeName(w.window.folder.path()));
        w.setText(u"Text2"_s, typed);
        w.list({w.input(u"a.txt"_s, "a")});
        w.desktop.answerMessage(MessageAnswer::Ok);
        w.click(2);
        // HOME is restored before the checks, because a failing QCOMPARE returns from the slot and
        // would otherwise leave it changed.
        qputenv("HOME", oldHome);
        QCOMPARE(w.messages().size(), 1);
        QCOMPARE(w.messages().first().text, w.doneMessage());
        QCOMPARE(ReadBytes(w.output()), QByteArray("a,"));
        QCOMPARE(w.window.form.findChild<QLineEdit*>(u"Text2"_s)->text(), typed);
    }

    void duringATurnTheRunKeepsItsRules() {
        JoinWindow w;
        w.list({w.input(u"a.txt"_s, "a\nb"), w.input(u"b.txt"_s, "c\nd")});
        w.desktop.answerMessage(MessageAnswer::Ok);
        QStringList seen;
        // At turn 2, a.txt is already done and b.txt is next.
        w.desktop.duringProcessEvents = [&] {
            if (w.desktop.processEventsCount() != 2) {
                return;
            }
            // The turn before the second file.
            QVERIFY(w.window.form.isJoining());
            QCOMPARE(w.window.form.pointer().value(), PointerState::Hourglass);
            seen << w.bar().format() << QString::number(w.bar().value());
            w.click(2);  // a second start does nothing
            w.click(6);  // Clear List does nothing while busy
            // The new separator applies from the next file on. a.txt keeps "a,b," and b.txt gets
            // "c|d|".
            w.setText(u"Text1"_s, u"|"_s);
        };
        w.click(2);

        QCOMPARE(seen, (QStringList{u"Processing: b.txt"_s, u"100"_s}));
        // Both files are still listed, so Clear List did nothing while the run was busy.
        QCOMPARE(w.window.form.fileList().count(), 2);
        QCOMPARE(ReadBytes(w.output()), QByteArray("a,b,c|d|"));
        QCOMPARE(w.messages().size(), 1);
    }

    void countingModeChosenDuringTheRunAsksOnce() {
        JoinWindow w;
        w.list({w.input(u"a.txt"_s, "a\nb"), w.input(u"b.txt"_s, "c\nd\ne")});
        w.desktop.duringProcessEvents = [&] {
            if (w.desktop.processEventsCount() == 2) {
                // Switching to mode 1 during turn 2 asks the count once, for b.txt only. "c\nd\ne"
                // in groups of 2 gives "c,d,\r\ne,".
                w.setMode(1);
            }
        };
        w.desktop.answerText(u"2"_s);
        w.desktop.answerMessage(MessageAnswer::Ok);
        w.click(2);
        QCOMPARE(w.prompts().size(), 1);
        QCOMPARE(ReadBytes(w.output()), QByteArray("a,b,c,d,\r\ne,"));
    }

    void closingDuringATurnLeavesNoOutput() {
        QGuiApplication::setQuitOnLastWindowClosed(false);
        JoinWindow w;
        w.list({w.input(u"a.txt"_s, "a\n"), w.input(u"b.txt"_s, "b\n")});
        w.desktop.duringProcessEvents = [&] {
            if (w.desktop.processEventsCount() == 2) {
                // Closing during turn 2 ends the run without a message and with an empty results
                // folder.
                w.window.form.close();
            }
        };
        w.click(2);
        QVERIFY(w.window.form.closing());
        QVERIFY(!w.window.form.isJoining());
        QCOMPARE(w.messages().size(), 0);
        QCOMPARE(QDir(w.results).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{});
    }

    void joinOptionsShapeTheOutput_data() {
        // Each row gives the options turned on, the mode, the separator typed, the input and the
        // exact output expected.
        QTest::addColumn<QList<JoinOptions::Option>>("options");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("joined");
        using O = JoinOptions;
        QTest::newRow("all off: backslashes as typed")
            << QList<O::Option>{} << 0 << u"\\t"_s << QByteArray("a\nb") << QByteArray("a\\tb\\t");
        QTest::newRow("escapes") << QList<O::Option>{O::InterpretEscapes} << 0
                                 << u"\\t|\\x41\\u{e9}"_s << QByteArray("a\nb")
                                 << QByteArray(
                                        "a\t|A\xC3\xA9"
                                        "b\t|A\xC3\xA9");
        // Mode 1 with the count 1 ends each group with "\n" in place of "\r\n".
        QTest::newRow("LF line breaks") << QList<O::Option>{O::LfLineBreaks} << 1 << u","_s
                                        << QByteArray("a\nb") << QByteArray("a,\nb,\n");
        QTest::newRow("byte-order mark dropped")
            << QList<O::Option>{O::DropByteOrderMarks} << 0 << u","_s
            << QByteArray(
                   "\xEF\xBB\xBF"
                   "a")
            << QByteArray("a,");
        QTest::newRow("empty lines skipped") << QList<O::Option>{O::SkipEmptyLines} << 0 << u","_s
                                             << QByteArray("a\n\nb") << QByteArray("a,b,");
    }
    void joinOptionsShapeTheOutput() {
        QFETCH(QList<JoinOptions::Option>, options);
        QFETCH(int, mode);
        QFETCH(QString, separator);
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, joined);
        JoinWindow w;
        for (const JoinOptions::Option option : options) {
            w.setOption(option, true);
        }
        w.setText(u"Text1"_s, separator);
        w.setMode(mode);
        w.list({w.input(u"a.txt"_s, input)});
        // The "1" is only used in a counting mode. In the other rows it stays unanswered.
        w.desktop.answerText(u"1"_s);
        w.desktop.answerMessage(MessageAnswer::Ok);
        w.click(2);
        QCOMPARE(ReadBytes(w.output()), joined);
        QCOMPARE(w.messages().last().text, w.doneMessage());
    }

    void itemOptionsAndHeaderShapeTheOutput_data() {
        QTest::addColumn<QList<JoinOptions::Option>>("options");
        // The four texts are indexed by JoinOptions::Text, as the loop over kAllTexts below reads
        // them.
        QTest::addColumn<QStringList>("texts");  // quote, prefix, suffix, header; empty: none
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("joined");
        using O = JoinOptions;
        const QStringList none{{}, {}, {}, {}};
        QTest::newRow("between") << QList<O::Option>{O::SeparatorBetween} << none << 0
                                 << QByteArray("a\nb\n") << QByteArray("a,b");
        QTest::newRow("between, every line") << QList<O::Option>{O::SeparatorBetween} << none << 1
                                             << QByteArray("a\nb\n") << QByteArray("a\r\nb\r\n");
        QTest::newRow("trim") << QList<O::Option>{O::TrimItems} << none << 0
                              << QByteArray(" \ta \nb\t") << QByteArray("a,b,");
        QTest::newRow("unique") << QList<O::Option>{O::UniqueItems} << none << 0
                                << QByteArray("a\nb\na\nb") << QByteArray("a,b,");
        QTest::newRow("quote doubled inside")
            << QList<O::Option>{} << QStringList{u"'"_s, {}, {}, {}} << 0
            << QByteArray("O'Brien\nx") << QByteArray("'O''Brien','x',");
        QTest::newRow("prefix and suffix outside the quotes")
            << QList<O::Option>{} << QStringList{u"\""_s, u"<"_s, u">"_s, {}} << 0
            << QByteArray("a\nb") << QByteArray("<\"a\">,<\"b\">,");
        QTest::newRow("escapes in the prefix")
            << QList<O::Option>{O::InterpretEscapes} << QStringList{{}, u"\\t"_s, {}, {}} << 0
            << QByteArray("a\nb") << QByteArray("\ta,\tb,");
        QTest::newRow("prefix as typed without escapes")
            << QList<O::Option>{} << QStringList{{}, u"\\t"_s, {}, {}} << 0 << QByteArray("a")
            << QByteArray("\\ta,");
        QTest::newRow("header") << QList<O::Option>{} << QStringList{{}, {}, {}, u"# {name}"_s} << 0
                                << QByteArray("a\nb") << QByteArray("# a.txt\r\na,b,");
        QTest::newRow("header in mode 2")
            << QList<O::Option>{} << QStringList{{}, {}, {}, u"[{name}]"_s} << 2 << QByteArray("ab")
            << QByteArray("[a.txt]\r\na,\r\nb,\r\n");
        QTest::newRow("item options left out in mode 2")
            << QList<O::Option>{O::TrimItems, O::SeparatorBetween}
            << QStringList{u"'"_s, u"<"_s, {}, {}} << 2 << QByteArray(" a")
            << QByteArray(" ,\r\na,\r\n");
        QTest::newRow("UTF-16 converted") << QList<O::Option>{O::ConvertUtf16} << none << 0
                                          << QByteArray(
                                                 "\xFF\xFE"
                                                 "a\0\n\0\xE9\0",
                                                 8)
                                          << QByteArray("a,\xC3\xA9,");
        QTest::newRow("UTF-16 as bytes when off") << QList<O::Option>{} << none << 0
                                                  << QByteArray(
                                                         "\xFF\xFE"
                                                         "a\0",
                                                         4)
                                                  << QByteArray(
                                                         "\xFF\xFE"
                                                         "a\0,",
                                                         5);
    }
    void itemOptionsAndHeaderShapeTheOutput() {
        QFETCH(QList<JoinOptions::Option>, options);
        QFETCH(QStringList, texts);
        QFETCH(int, mode);
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, joined);
        JoinWindow w;
        for (const JoinOptions::Option option : options) {
            w.setOption(option, true);
        }
        for (const JoinOptions::Text text : JoinOptions::kAllTexts) {
            if (!texts[text].isEmpty()) {
                // Each item asks for its text, so its answer is queued just before it is
                // triggered.
                w.desktop.answerText(texts[text]);
                MenuItem(w.window.form, u"Options"_s, JoinOptions::caption(text))->trigger();
            }
        }
        // Setting these texts shows no message.
        QCOMPARE(w.messages().size(), 0);
        w.setMode(mode);
        w.list({w.input(u"a.txt"_s, input)});
        w.desktop.answerText(u"1"_s);
        w.desktop.answerMessage(MessageAnswer::Ok);
        w.click(2);
        QCOMPARE(ReadBytes(w.output()), joined);
        QCOMPARE(w.messages().last().text, w.doneMessage());
    }

    void itemTextMadeUnusableIsRefusedBeforeAnythingHappens() {
        JoinWindow w;
        // Taken as typed while escapes are off; unusable once they are on.
        w.desktop.answerText(u"\\q"_s);
        MenuItem(w.window.form, u"Options"_s, JoinOptions::caption(JoinOptions::Suffix))->trigger();
        w.setOption(JoinOptions::InterpretEscapes, true);
        w.list({w.input(u"a.txt"_s, "a")});
        WriteBytes(w.output(), "old output");
        w.desktop.answerMessage(MessageAnswer::Ok);
        w.click(2);

        QCOMPARE(w.messages().size(), 1);
        QCOMPARE(w.messages().first().style, MessageStyle::Warning);
        QCOMPARE(w.messages().first().text,
                 u"The suffix of each item holds an escape that cannot be used: invalid escape "
                 u"\"\\q\" at position 1 (use \\t, \\n, \\r, \\\\, \\xHH or \\u{H...})."_s);
        QCOMPARE(ReadBytes(w.output()), QByteArray("old output"));
        // Mode 2 has no items: the same suffix stops nothing there.
        w.setMode(2);
        w.desktop.answerText(u"1"_s);
        w.desktop.answerMessage(MessageAnswer::Ok);
        w.click(2);
        // The count 1 in mode 2 gives the chunk "a," and a line break, and the unusable suffix is
        // not used.
        QCOMPARE(ReadBytes(w.output()), QByteArray("a,\r\n"));
    }

    void optionsChangeFromTheNextFile() {
        JoinWindow w;
        w.setMode(1);
        w.list({w.input(u"a.txt"_s, "a"), w.input(u"b.txt"_s, "b")});
        w.desktop.duringProcessEvents = [&] {
            if (w.desktop.processEventsCount() == 2) {
                // Turned on at turn 2, the option changes only b.txt, which ends in "\n", while
                // a.txt keeps "\r\n".
                w.setOption(JoinOptions::LfLineBreaks, true);
            }
        };
        w.desktop.answerText(u"1"_s);
        w.desktop.answerMessage(MessageAnswer::Ok);
        w.click(2);
        QCOMPARE(ReadBytes(w.output()), QByteArray("a,\r\nb,\n"));
    }

    void countPromptOffersTheWindowsDefault() {
        JoinWindow w;
        w.setMode(2);
        w.list({w.input(u"a.txt"_s, "abc")});
        // The window's own default is offered and accepted.
        w.desktop.answerText(w.window.form.countDefault());
        w.desktop.answerMessage(MessageAnswer::Ok);
        w.click(2);
        QCOMPARE(w.prompts().first().defaultText, w.window.form.countDefault());
    }

    void invalidEscapeIsRefusedBeforeAnythingHappens_data() {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("named");
        // Positions count from 1 and point at the backslash: in ",\q" it is the second character.
        QTest::newRow("unknown letter") << u",\\q"_s << u"\"\\q\" at position 2"_s;
        QTest::newRow("short hex") << u"\\x4"_s << u"\"\\x4\" at position 1"_s;
        QTest::newRow("backslash at the end") << u"ab\\"_s << u"\"\\\" at position 3"_s;
    }
    void invalidEscapeIsRefusedBeforeAnythingHappens() {
        QFETCH(QString, separator);
        QFETCH(QString, named);
        JoinWindow w;
        w.setOption(JoinOptions::InterpretEscapes, true);
        w.setText(u"Text1"_s, separator);
        w.list({w.input(u"a.txt"_s, "a")});
        WriteBytes(w.output(), "old output");
        w.setMode(1);  // a counting mode: the refusal comes before the prompt
        w.desktop.answerMessage(MessageAnswer::Ok);
        w.click(2);

        // The one call is the warning. The count prompt for mode 1 never comes.
        QCOMPARE(w.desktop.calls.size(), 1);
        const DesktopCall refusal = w.messages().first();
        QCOMPARE(refusal.style, MessageStyle::Warning);
        QVERIFY2(refusal.text.contains(u"invalid escape "_s + named, Qt::CaseInsensitive),
                 qPrintable(refusal.text));
        QCOMPARE(ReadBytes(w.output()), QByteArray("old output"));
        QCOMPARE(w.window.form.pointer().value(), PointerState::Default);
        QVERIFY(!w.window.form.isJoining());
    }

    void escapeTypedDuringTheRunStopsIt() {
        JoinWindow w;
        w.setOption(JoinOptions::InterpretEscapes, true);
        w.setText(u"Text1"_s, u"\\t"_s);
        w.list({w.input(u"a.txt"_s, "a"), w.input(u"b.txt"_s, "b")});
        WriteBytes(w.output(), "old output");
        w.desktop.duringProcessEvents = [&] {
            if (w.desktop.processEventsCount() == 2) {
                // "\z" at position 3 makes the separator unusable from the next file, so the run
                // stops there.
                w.setText(u"Text1"_s, u"\\t\\z"_s);
            }
        };
        w.desktop.answerMessage(MessageAnswer::Ok);
        w.click(2);

        QCOMPARE(w.messages().size(), 1);
        QCOMPARE(w.messages().first().style, MessageStyle::Warning);
        QVERIFY2(w.messages().first().text.contains(u"invalid escape \"\\z\" at position 3"_s,
                                                    Qt::CaseInsensitive),
                 qPrintable(w.messages().first().text));
        // The stopped run leaves the old output and no other file, and it shows no "Done.".
        QCOMPARE(ReadBytes(w.output()), QByteArray("old output"));
        QCOMPARE(w.resultsFolder(), QStringList{u"joined.txt"_s});
        QCOMPARE(w.window.form.pointer().value(), PointerState::Default);
        QCOMPARE(w.bar().value(), 0);
        QCOMPARE(w.bar().format(), u"Progress Bar"_s);
        QVERIFY(!w.window.form.isJoining());
    }

    void stopping_data() {
        QTest::addColumn<bool>("byEscape");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("turn");
        QTest::addColumn<MessageAnswer>("answer");
        QTest::addColumn<QByteArray>("joined");
        // A stopped run leaves the old output as it was.
        const QByteArray old("old output");
        // Turn 1 comes before the first file, turn 2 before the second.
        QTest::newRow("Esc, yes") << true << 0 << 2 << MessageAnswer::Yes << old;
        QTest::newRow("menu item, yes") << false << 0 << 2 << MessageAnswer::Yes << old;
        QTest::newRow("Esc, no") << true << 0 << 2 << MessageAnswer::No << QByteArray("a,b,");
        QTest::newRow("menu item, no")
            << false << 0 << 2 << MessageAnswer::No << QByteArray("a,b,");
        QTest::newRow("after the count, before any file")
            << true << 1 << 1 << MessageAnswer::Yes << old;
    }
    void stopping() {
        QFETCH(bool, byEscape);
        QFETCH(int, mode);
        QFETCH(int, turn);
        QFETCH(MessageAnswer, answer);
        QFETCH(QByteArray, joined);
        QGuiApplication::setQuitOnLastWindowClosed(false);
        JoinWindow w;
        // The window is shown and the list focused so that Esc keys reach it.
        QVERIFY(ShowActive(w.window.form));
        QWidget& list = w.window.form.listView();
        list.setFocus();
        w.setMode(mode);
        w.list({w.input(u"a.txt"_s, "a"), w.input(u"b.txt"_s, "b")});
        WriteBytes(w.output(), "old output");

        // Without a working run there is nothing to stop and nothing is asked.
        QVERIFY(!w.stopItem().isEnabled());
        // Before a run, Esc asks nothing and makes no call to the desktop.
        QTest::keyClick(&list, Qt::Key_Escape);
        QCOMPARE(w.desktop.calls.size(), 0);

        bool enabledDuringTheRun = false;
        w.desktop.duringProcessEvents = [&] {
            if (w.desktop.processEventsCount() != turn) {
                return;
            }
            // The Stop item is checked at the chosen turn, which is the only time it should be
            // enabled.
            enabledDuringTheRun = w.stopItem().isEnabled();
            if (byEscape) {
                QTest::keyClick(&list, Qt::Key_Escape);
            } else {
                w.stopItem().trigger();
            }
        };
        // The first message answer goes to the stop question. The "1" is used only in mode 1, and
        // the Ok goes to "Done." when the run goes on.
        w.desktop.answerMessage(answer);
        w.desktop.answerText(u"1"_s);
        w.desktop.answerMessage(MessageAnswer::Ok);
        w.click(2);

        QVERIFY(enabledDuringTheRun);
        QVERIFY(!w.stopItem().isEnabled());
        const QList<DesktopCall> messages = w.messages();
        QVERIFY(!messages.isEmpty());
        QCOMPARE(messages.first().text, u"Stop joining? joined.txt will not be written."_s);
        QCOMPARE(messages.first().style, MessageStyle::YesNo);
        QCOMPARE(ReadBytes(w.output()), joined);
        // In mode 1 the count is asked before turn 1, so stopping there still follows one prompt.
        QCOMPARE(w.prompts().size(), mode == 0 ? 0 : 1);
        QCOMPARE(w.resultsFolder(), QStringList{u"joined.txt"_s});
        // Yes ends the run with the question as the only message. No lets it finish with "Done."
        // and "a,b,".
        if (answer == MessageAnswer::Yes) {
            QCOMPARE(messages.size(), 1);
        } else {
            QCOMPARE(messages.size(), 2);
            QCOMPARE(messages.last().text, w.doneMessage());
        }
        QCOMPARE(w.window.form.pointer().value(), PointerState::Default);
        QCOMPARE(w.bar().value(), 0);
        QCOMPARE(w.bar().format(), u"Progress Bar"_s);
        QVERIFY(!w.window.form.isJoining());
        QVERIFY(!w.window.form.closing());
    }

    void resultsFolderPicker_data() {
        // Each row gives the folder picked (empty for Cancel), the Text2 expected, and the stored
        // LastFolderDot.
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("text2");
        QTest::addColumn<QString>("lastFolderDot");
        const QString sep = QDir::separator();
        QTest::newRow("cancel") << QString() << u"before"_s << u"absent"_s;
        // A picked folder gets a separator added in Text2, while LastFolderDot keeps it without
        // one. The root is kept as a single separator in both.
        QTest::newRow("folder") << sep + u"data"_s << sep + u"data"_s + sep << sep + u"data"_s;
        QTest::newRow("root") << sep << sep << sep;
    }
    void resultsFolderPicker() {
        QFETCH(QString, picked);
        QFETCH(QString, text2);
        QFETCH(QString, lastFolderDot);
        JoinWindow w;
        w.setText(u"Text2"_s, u"before"_s);
        w.desktop.answerFolder(picked);
        w.click(8);

        const QList<DesktopCall> pickers = w.desktop.callsOf(DesktopCall::Kind::ChooseFolder);
        QCOMPARE(pickers.size(), 1);
        QCOMPARE(pickers.first().title, u"Save To This Folder"_s);
        QCOMPARE(pickers.first().defaultText, QString());
        QCOMPARE(w.window.form.findChild<QLineEdit*>(u"Text2"_s)->text(), text2);
        // Text2 is stored under the key "Text2". On Cancel it still reads "before".
        QCOMPARE(w.window.settings.ReadSetting(u"Text2"_s, u"absent"_s), text2);
        QCOMPARE(w.window.settings.ReadSetting(u"LastFolderDot"_s, u"absent"_s), lastFolderDot);
    }
};

QTEST_MAIN(StartJoiningTest)
#include "start_joining_test.moc"
