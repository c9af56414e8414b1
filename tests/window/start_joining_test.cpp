#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QProgressBar>
#include <QtTest>

#include "join/text_joiner.h"
#include "platform/settings_store.h"
#include "window_fixture.h"

using namespace Qt::StringLiterals;
using namespace brindlewick::window;
using namespace brindlewick::platform;

namespace {

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A started window with a results folder and input files of its own.
struct JoinWindow {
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
    void setMode(int index) {
        window.form.findChild<QComboBox*>(u"Combo1"_s)->setCurrentIndex(index);
    }
    void click(int button) {
        window.form.findChild<QAbstractButton*>(u"PushButton%1"_s.arg(button))->click();
    }
    QProgressBar& bar() { return *window.form.findChild<QProgressBar*>(u"ProgressBar1"_s); }
    QString output() const { return results + u"/joined.txt"_s; }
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

class StartJoiningTest : public QObject {
    Q_OBJECT
private slots:
    void joinsEveryListedFileInOrder() {
        JoinWindow w;
        const QString a = w.input(u"a.txt"_s, "1\r\n2");
        const QString b = w.input(u"b.txt"_s, "3");
        WriteBytes(w.output(), "old output");
        w.list({a, b, a});
        w.desktop.answerMessage(MessageAnswer::Ok);
        w.click(2);

        QCOMPARE(ReadBytes(w.output()), QByteArray("1,2,3,1,2,"));
        QCOMPARE(w.messages().size(), 1);
        QCOMPARE(w.messages().first().text, w.doneMessage());
        QCOMPARE(w.messages().first().style, MessageStyle::Ok);
        QCOMPARE(w.messages().first().title, QString());
        QCOMPARE(w.prompts().size(), 0);
        // One turn when the old output goes, one before every file.
        QCOMPARE(w.desktop.processEventsCount(), 4);
        QCOMPARE(w.window.form.pointer().value(), PointerState::Default);
        QCOMPARE(w.bar().value(), 0);
        QCOMPARE(w.bar().format(), u"Progress Bar"_s);
        QVERIFY(!w.window.form.isJoining());
        QCOMPARE(QDir(w.results).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{u"joined.txt"_s});
    }

    void countPrompt_data() {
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
        QTest::newRow("lines: cancel, blank, zero, too big and words asked again")
            << 1 << QStringList{QString(), u"  "_s, u"0.4"_s, u"3e10"_s, u"two"_s, u"2"_s} << lines
            << linesTitle << 2;
        QTest::newRow("characters")
            << 2 << QStringList{QString(), u"4"_s} << u"Enter after every x characters:"_s
            << u"Input After Every x Characters"_s << 4;
    }
    void countPrompt() {
        QFETCH(int, mode);
        QFETCH(QStringList, answers);
        QFETCH(QString, prompt);
        QFETCH(QString, title);
        QFETCH(int, count);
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
            QCOMPARE(call.defaultText, u"3"_s);
        }
        const std::string joined =
            brindlewick::join::JoinChunk(text, brindlewick::join::JoinMode(mode), ",", count);
        QCOMPARE(ReadBytes(w.output()), QByteArray::fromStdString(joined));
        QCOMPARE(w.messages().first().text, w.doneMessage());
    }

    void refusalsChangeNothing_data() {
        QTest::addColumn<bool>("withFiles");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("message");
        const QString noFolder = u"Folder does not exist. Please select another folder."_s;
        QTest::newRow("empty list") << false << u"results"_s << u"No files added."_s;
        QTest::newRow("missing folder") << true << u"missing"_s << noFolder;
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
        QVERIFY2(error.text.startsWith(w.output() + u": "_s), qPrintable(error.text));
        QVERIFY(error.text.contains(u"PushButton2_Click at line 228"_s));
        QVERIFY(!QFileInfo::exists(w.output()));
        QCOMPARE(w.window.form.pointer().value(), PointerState::Default);
        QCOMPARE(w.bar().format(), u"Progress Bar"_s);
    }

    void emptyInputsGiveAnEmptyOutput() {
        JoinWindow w;
        w.list({w.input(u"a.txt"_s, ""), w.input(u"b.txt"_s, "")});
        w.desktop.answerMessage(MessageAnswer::Ok);
        w.click(2);
        QCOMPARE(ReadBytes(w.output()), QByteArray());
        QCOMPARE(w.messages().first().text, w.doneMessage());
    }

    void trailingSeparatorGivesTheSameOutput() {
        JoinWindow w;
        w.setText(u"Text2"_s, w.results + QDir::separator());
        w.list({w.input(u"a.txt"_s, "a")});
        w.desktop.answerMessage(MessageAnswer::Ok);
        w.click(2);
        QCOMPARE(w.messages().first().text, w.doneMessage());
        QCOMPARE(ReadBytes(w.output()), QByteArray("a,"));
    }

    void duringATurnTheRunKeepsItsRules() {
        JoinWindow w;
        w.list({w.input(u"a.txt"_s, "a\nb"), w.input(u"b.txt"_s, "c\nd")});
        w.desktop.answerMessage(MessageAnswer::Ok);
        QStringList seen;
        w.desktop.duringProcessEvents = [&] {
            if (w.desktop.processEventsCount() != 3) {
                return;
            }
            // The turn before the second file.
            QVERIFY(w.window.form.isJoining());
            QCOMPARE(w.window.form.pointer().value(), PointerState::Hourglass);
            seen << w.bar().format() << QString::number(w.bar().value());
            w.click(2);  // a second start does nothing
            w.click(6);  // Clear List does nothing while busy
            w.setText(u"Text1"_s, u"|"_s);
        };
        w.click(2);

        QCOMPARE(seen, (QStringList{u"Processing: b.txt"_s, u"100"_s}));
        QCOMPARE(w.window.form.fileList().count(), 2);
        QCOMPARE(ReadBytes(w.output()), QByteArray("a,b,c|d|"));
        QCOMPARE(w.messages().size(), 1);
    }

    void countingModeChosenDuringTheRunAsksOnce() {
        JoinWindow w;
        w.list({w.input(u"a.txt"_s, "a\nb"), w.input(u"b.txt"_s, "c\nd\ne")});
        w.desktop.duringProcessEvents = [&] {
            if (w.desktop.processEventsCount() == 3) {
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
            if (w.desktop.processEventsCount() == 3) {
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

    void resultsFolderPicker_data() {
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("text2");
        QTest::addColumn<QString>("lastFolderDot");
        const QString sep = QDir::separator();
        QTest::newRow("cancel") << QString() << u"before"_s << u"absent"_s;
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
        QCOMPARE(w.window.settings.ReadSetting(u"Text2"_s, u"absent"_s), text2);
        QCOMPARE(w.window.settings.ReadSetting(u"LastFolderDot"_s, u"absent"_s), lastFolderDot);
    }
};

QTEST_MAIN(StartJoiningTest)
#include "start_joining_test.moc"
