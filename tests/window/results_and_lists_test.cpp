// The window's output name, the commands on the last output a run wrote, and
// the file list saved and opened again, all through the window's real menus
// and the fake desktop.

#include <QAbstractButton>
#include <QLineEdit>
#include <QtTest>

#include <sys/stat.h>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine_boundary.h"
#include "platform/native_path.h"
#include "platform/settings_keys.h"
#include "preview/preview_view.h"
#include "support/file_bytes.h"
#include "support/ini_file.h"
#include "support/test_folder.h"
#include "window_fixture.h"

using namespace brindlewick::testing;
using namespace Qt::StringLiterals;
using namespace brindlewick::window;
using namespace brindlewick::platform;

namespace fs = std::filesystem;

namespace {

// A started window with a comma as the separator, a results folder, and a
// folder for inputs that can hold any name.
struct ResultWindow {
    // Form_Load runs before the boxes are filled. Text1 gets a comma as the separator and Text2
    // the results folder, and the expected outputs in these tests, such as "a," for an input "a",
    // follow from that comma.
    ResultWindow() {
        window.form.Form_Load();
        fs::create_directories(results());
        window.form.findChild<QLineEdit*>(u"Text1"_s)->setText(u","_s);
        window.form.findChild<QLineEdit*>(u"Text2"_s)->setText(PathText(results()));
    }

    // The results folder is a subfolder of the inputs folder. So "../escape.txt" written from
    // results() would land at inputs.root()/escape.txt, which is where
    // unusableStoredNameStopsTheRun looks for it.
    fs::path results() const { return inputs.root() / "results"; }
    // Writes the bytes exactly as given. On POSIX an fs::path is a byte string, so names such as
    // "\xFF.txt" or "tab\there" are created as they are.
    fs::path input(const std::string& name, std::string_view bytes) const {
        const fs::path path = inputs.root() / name;
        WriteBytes(path, bytes);
        return path;
    }
    // Appends in the order given and keeps duplicates, so listing one path twice gives two
    // entries.
    void list(const std::vector<fs::path>& paths) {
        for (const fs::path& path : paths) {
            window.form.fileList().append(PathText(path));
        }
    }
    // QVERIFY2 names the item when it is missing or greyed. A failed check returns only from this
    // helper, but QtTest still records the failure for the test.
    void item(const QString& menu, const QString& name) {
        QAction* action = MenuItem(window.form, menu, name);
        QVERIFY2(action, qPrintable(name));
        QVERIFY2(action->isEnabled(), qPrintable(name));
        action->trigger();
    }
    // Start Joining, answering its "Done." message.
    void join() {
        desktop.answerMessage(MessageAnswer::Ok);
        window.form.findChild<QAbstractButton*>(u"PushButton2"_s)->click();
    }
    QList<DesktopCall> messages() const { return desktop.callsOf(DesktopCall::Kind::Message); }
    // The texts put on the fake desktop's clipboard, in the order they were copied.
    QStringList copied() const {
        QStringList texts;
        for (const DesktopCall& call : desktop.callsOf(DesktopCall::Kind::CopyText)) {
            texts << call.text;
        }
        return texts;
    }
    // The list is turned back into native bytes, so names that are not UTF-8 compare byte for byte
    // with fs::path::native().
    std::vector<std::string> listed() {
        std::vector<std::string> paths;
        for (const QString& path : window.form.fileList().paths()) {
            paths.push_back(NativePathBytes(path));
        }
        return paths;
    }
    // Tests read this file from disk with IniTextOnDisk to see whether a setting was really
    // written.
    QString settingsFile() const { return window.folder.filePath(u"settings.ini"_s); }

    WindowFixture window;
    // Bound to window.desktop. This works because members start in declaration order and window
    // comes first.
    FakeDesktop& desktop = window.desktop;
    TestFolder inputs;
};

// The three items that stay greyed until a run has written an output. Each is written as
// "Menu/Item" for Item() below.
const QStringList kResultItems{u"File/Open Result"_s, u"File/Show Result in Folder"_s,
                               u"Edit/Copy Joined Text"_s};

// Splits at the first '/': "File/Show Result in Folder" gives the menu "File" and the item "Show
// Result in Folder".
QAction* Item(Form1& form, const QString& menuAndItem) {
    return MenuItem(form, menuAndItem.section(u'/', 0, 0), menuAndItem.section(u'/', 1));
}

}  // namespace

class ResultsAndListsTest : public QObject {
    Q_OBJECT
private slots:
    // Keeps the application running when a test's window closes, so later tests can still run.
    void initTestCase() { QGuiApplication::setQuitOnLastWindowClosed(false); }

    // ---- the output name

    void outputNameIsRefused_data() {
        // Each row pairs a refused name with a piece of the warning that must name the reason.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("said");
        QTest::newRow("blank") << u"   "_s << u"cannot be empty or blank"_s;
        QTest::newRow("dot") << u"."_s << u"\".\" cannot be used: it names a folder"_s;
        QTest::newRow("dot dot") << u".."_s << u"\"..\" cannot be used: it names a folder"_s;
        QTest::newRow("slash") << u"sub/out.txt"_s << u"\"sub/out.txt\" cannot be used"_s;
        QTest::newRow("slash at the end") << u"out/"_s << u"folder separator"_s;
        QTest::newRow("backslash") << u"sub\\out.txt"_s << u"folder separator (/ or \\)"_s;
        QTest::newRow("NUL") << u"a"_s + QChar(u'\0') + u"b"_s << u"NUL character"_s;
    }
    // The AskText call must offer "joined.txt", and the refused name must show one Warning and
    // leave no output-name setting on disk. The run afterwards still uses the default name.
    void outputNameIsRefused() {
        QFETCH(QString, name);
        QFETCH(QString, said);
        ResultWindow w;
        const fs::path a = w.input("a.txt", "a");
        w.list({a});
        w.desktop.answerText(name);
        w.desktop.answerMessage(MessageAnswer::Ok);
        w.item(u"Options"_s, u"Output File Name…"_s);

        QCOMPARE(w.desktop.callsOf(DesktopCall::Kind::AskText).first().defaultText,
                 u"joined.txt"_s);
        QCOMPARE(w.messages().size(), 1);
        QCOMPARE(w.messages().first().style, MessageStyle::Warning);
        QVERIFY2(w.messages().first().text.contains(said), qPrintable(w.messages().first().text));
        QVERIFY(!IniTextOnDisk(w.settingsFile(), settings::kOutputName.key.toString()));
        // The run still writes joined.txt.
        w.join();
        // The input "a" is one line, followed by the comma separator.
        QCOMPARE(ReadBytes(w.results() / "joined.txt"), std::string("a,"));
    }

    // Cancel gives an empty answer: the name stays, and nothing is said.
    void cancelKeepsTheName() {
        ResultWindow w;
        // An empty QString is what the fake desktop returns for Cancel.
        w.desktop.answerText(QString());
        w.item(u"Options"_s, u"Output File Name…"_s);
        QCOMPARE(w.messages().size(), 0);
        QVERIFY(!IniTextOnDisk(w.settingsFile(), settings::kOutputName.key.toString()));
    }

    void chosenNameIsWrittenNamedAndKept() {
        ResultWindow w;
        // Input "a\nb" gives two lines, which join to "a,b,".
        w.list({w.input("a.txt", "a\nb")});
        w.desktop.answerText(u"all of it.csv"_s);
        w.item(u"Options"_s, u"Output File Name…"_s);
        w.join();

        const fs::path output = w.results() / "all of it.csv";
        QCOMPARE(ReadBytes(output), std::string("a,b,"));
        QVERIFY(!fs::exists(w.results() / "joined.txt"));
        QCOMPARE(w.messages().size(), 1);
        // The "Done." text puts "\r\r" before the output path and "\r\n\r\n" after it.
        QCOMPARE(w.messages().first().text,
                 u"Done.\r\r"_s + PathText(output) + u"\r\n\r\nwas created."_s);
        QCOMPARE(IniTextOnDisk(w.settingsFile(), settings::kOutputName.key.toString())
                     .value_or(QString()),
                 u"all of it.csv"_s);

        // The next start offers and writes the same name.
        SettingsStore settings(w.settingsFile());
        // A second Form1 reads a fresh SettingsStore on the same file, so the default it offers
        // can only come from what the first window saved.
        Form1 again({w.desktop, settings, w.window.folder.path(), [] { return 0.0; }});
        // The empty answer cancels, so this prompt only records the default it offered.
        w.desktop.answerText(QString());
        MenuItem(again, u"Options"_s, u"Output File Name…"_s)->trigger();
        QCOMPARE(w.desktop.callsOf(DesktopCall::Kind::AskText).last().defaultText,
                 u"all of it.csv"_s);
    }

    // A name put into the settings by hand that no output can have stops the
    // run before anything is asked or written.
    void unusableStoredNameStopsTheRun() {
        ResultWindow w;
        // Written through the fixture's store, then read back by the new Form1 built on the same
        // file.
        w.window.settings.WriteSetting(settings::kOutputName, u"../escape.txt"_s);
        SettingsStore settings(w.settingsFile());
        Form1 form({w.desktop, settings, w.window.folder.path(), [] { return 0.0; }});
        form.Form_Load();
        form.findChild<QLineEdit*>(u"Text2"_s)->setText(PathText(w.results()));
        form.fileList().append(PathText(w.input("a.txt", "a")));
        w.desktop.answerMessage(MessageAnswer::Ok);
        form.findChild<QAbstractButton*>(u"PushButton2"_s)->click();

        QCOMPARE(w.messages().size(), 1);
        QVERIFY2(w.messages().first().text.contains(u"\"../escape.txt\" cannot be used"_s),
                 qPrintable(w.messages().first().text));
        // The results folder stays empty: nothing was written, not even a partial file.
        QVERIFY(fs::is_empty(w.results()));
        QVERIFY(!fs::exists(w.inputs.root() / "escape.txt"));
        // No output was written, so the result items stay greyed.
        for (const QString& item : kResultItems) {
            QVERIFY(!Item(form, item)->isEnabled());
        }
    }

    // ---- the last output

    void resultItemsWaitForAWrittenOutput() {
        ResultWindow w;
        for (const QString& item : kResultItems) {
            QVERIFY2(!Item(w.window.form, item)->isEnabled(), qPrintable(item));
        }
        // A run that writes nothing, as every input fails, leaves them greyed.
        w.list({w.inputs.root() / "missing.txt"});
        w.desktop.answerMessage(MessageAnswer::Ok);
        w.window.form.findChild<QAbstractButton*>(u"PushButton2"_s)->click();
        QCOMPARE(w.messages().size(), 1);
        QCOMPARE(w.messages().first().title, u"Application Error"_s);
        for (const QString& item : kResultItems) {
            QVERIFY2(!Item(w.window.form, item)->isEnabled(), qPrintable(item));
        }

        // Clearing drops missing.txt. Otherwise its error would use up the single Ok that join()
        // queues.
        w.window.form.fileList().clear();
        w.list({w.input("a.txt", "a")});
        w.join();
        for (const QString& item : kResultItems) {
            QVERIFY2(Item(w.window.form, item)->isEnabled(), qPrintable(item));
        }
    }

    void openAndShowTheResult() {
        ResultWindow w;
        // A name that is not UTF-8, for its folder.
        const fs::path folder = w.inputs.root() / "\xFF results";
        fs::create_directories(folder);
        w.window.form.findChild<QLineEdit*>(u"Text2"_s)->setText(PathText(folder));
        w.list({w.input("a.txt", "a")});
        w.join();
        w.item(u"File"_s, u"Open Result"_s);
        w.item(u"File"_s, u"Show Result in Folder"_s);

        const QList<DesktopCall> files = w.desktop.callsOf(DesktopCall::Kind::OpenFile);
        QCOMPARE(files.size(), 1);
        QCOMPARE(NativePathBytes(files.first().text), (folder / "joined.txt").native());
        const QList<DesktopCall> folders = w.desktop.callsOf(DesktopCall::Kind::OpenFolder);
        QCOMPARE(folders.size(), 1);
        QCOMPARE(NativePathBytes(folders.first().text), folder.native());
    }

    void resultThatDoesNotOpenIsReported() {
        ResultWindow w;
        w.list({w.input("a.txt", "a")});
        w.join();
        const QString output = PathText(w.results() / "joined.txt");
        // refuseToOpen makes the fake desktop fail for these two paths. The two Ok answers below
        // cover the two error messages.
        w.desktop.refuseToOpen(output);
        w.desktop.refuseToOpen(PathText(w.results()));
        w.desktop.answerMessage(MessageAnswer::Ok);
        w.desktop.answerMessage(MessageAnswer::Ok);
        w.item(u"File"_s, u"Open Result"_s);
        w.item(u"File"_s, u"Show Result in Folder"_s);

        const QList<DesktopCall> messages = w.messages();
        // The messages in order are the run's "Done.", the file error and the folder error.
        QCOMPARE(messages.size(), 3);
        QCOMPARE(messages[1].title, u"Application Error"_s);
        QVERIFY2(messages[1].text.startsWith(u"The file "_s + output + u" could not be opened."_s),
                 qPrintable(messages[1].text));
        QVERIFY(messages[1].text.contains(u"Form1.OpenResult at line 102"_s));
        QVERIFY2(messages[2].text.startsWith(u"The folder "_s + PathText(w.results())),
                 qPrintable(messages[2].text));
        QVERIFY(messages[2].text.contains(u"Form1.ShowResultInFolder at line 104"_s));
    }

    // The last output written is the one the commands use, also after a run
    // that failed since.
    void theLastWrittenOutputIsTheOne() {
        ResultWindow w;
        w.list({w.input("a.txt", "a")});
        w.join();
        // The second run writes second.txt. The third run, on a missing file, writes nothing, so
        // Open Result must still use second.txt.
        w.desktop.answerText(u"second.txt"_s);
        w.item(u"Options"_s, u"Output File Name…"_s);
        w.join();
        w.window.form.fileList().clear();
        w.list({w.inputs.root() / "missing.txt"});
        w.desktop.answerMessage(MessageAnswer::Ok);
        w.window.form.findChild<QAbstractButton*>(u"PushButton2"_s)->click();
        w.item(u"File"_s, u"Open Result"_s);
        QCOMPARE(w.desktop.callsOf(DesktopCall::Kind::OpenFile).first().text,
                 PathText(w.results() / "second.txt"));
    }

    void copyJoinedText_data() {
        // Each row gives the input bytes, the single clipboard text expected, and a piece of a
        // warning. An empty piece means no warning is expected.
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("copied");
        QTest::addColumn<QString>("said");
        QTest::newRow("UTF-8, byte-order mark and all")
            << "\xEF\xBB\xBF\xC3\xA9t\xC3\xA9\r\nx"_ba << u"\uFEFFété,x,"_s << QString();
        QTest::newRow("NUL is text too")
            << "a\0b"_ba << u"a"_s + QChar(u'\0') + u"b,"_s << QString();
        QTest::newRow("bytes that are not UTF-8")
            << "caf\xE9\nna\xEFve"_ba << u"caf\uFFFD,na\uFFFDve,"_s
            << u"holds bytes that are not UTF-8 text"_s;
    }
    void copyJoinedText() {
        QFETCH(QByteArray, input);
        QFETCH(QString, copied);
        QFETCH(QString, said);
        ResultWindow w;
        w.list({w.input("a.txt", input.toStdString())});
        w.join();
        // The Ok for the warning is queued only when one is expected.
        if (!said.isEmpty()) {
            w.desktop.answerMessage(MessageAnswer::Ok);
        }
        w.item(u"Edit"_s, u"Copy Joined Text"_s);

        QCOMPARE(w.copied(), QStringList{copied});
        // The first message is always the run's "Done.", and a warning adds a second one.
        QCOMPARE(w.messages().size(), said.isEmpty() ? 1 : 2);
        if (!said.isEmpty()) {
            QVERIFY2(w.messages().last().text.contains(said), qPrintable(w.messages().last().text));
        }
    }

    // Past 64 MiB the output is not read; a message says to open it. A file
    // with a hole makes the size without the disk space.
    void copyStopsAt64MiB_data() {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("fits");
        // 64 << 20 is 67108864 bytes, which is just at the limit. One byte more is refused.
        QTest::newRow("64 MiB") << (qint64(64) << 20) << true;
        QTest::newRow("one byte more") << (qint64(64) << 20) + 1 << false;
    }
    void copyStopsAt64MiB() {
        QFETCH(qint64, size);
        QFETCH(bool, fits);
        ResultWindow w;
        w.list({w.input("a.txt", "a")});
        w.join();
        // Growing the two-byte "a," file adds zero bytes. Each zero byte is one character once
        // copied, so the copied length equals the file size.
        fs::resize_file(w.results() / "joined.txt", std::uintmax_t(size));
        if (!fits) {
            w.desktop.answerMessage(MessageAnswer::Ok);
        }
        w.item(u"Edit"_s, u"Copy Joined Text"_s);

        const QStringList copied = w.copied();
        QCOMPARE(copied.size(), fits ? 1 : 0);
        if (fits) {
            QCOMPARE(qint64(copied.first().size()), size);
            QCOMPARE(w.messages().size(), 1);
        } else {
            // The run's "Done." plus the size message, which starts with the output's path.
            QCOMPARE(w.messages().size(), 2);
            QVERIFY2(w.messages().last().text.startsWith(PathText(w.results() / "joined.txt")) &&
                         w.messages().last().text.contains(u"larger than the 64 MiB"_s),
                     qPrintable(w.messages().last().text));
        }
    }

    void copyOfAVanishedOutputIsReported() {
        ResultWindow w;
        w.list({w.input("a.txt", "a")});
        w.join();
        // The output named by the commands is gone, so the copy must report the error and leave
        // the clipboard untouched.
        fs::remove(w.results() / "joined.txt");
        w.desktop.answerMessage(MessageAnswer::Ok);
        w.item(u"Edit"_s, u"Copy Joined Text"_s);

        QCOMPARE(w.copied(), QStringList());
        const DesktopCall error = w.messages().last();
        QCOMPARE(error.title, u"Application Error"_s);
        QVERIFY2(error.text.startsWith(PathText(w.results() / "joined.txt") +
                                       u": No such file or directory"_s),
                 qPrintable(error.text));
    }

    // A FIFO in the output's place would keep a read waiting for a writer.
    void copyOfAFifoIsRefused() {
        ResultWindow w;
        w.list({w.input("a.txt", "a")});
        w.join();
        const fs::path output = w.results() / "joined.txt";
        fs::remove(output);
        // The FIFO takes the output's exact path with mode 0600. A result of 0 means it was made.
        QCOMPARE(::mkfifo(output.c_str(), 0600), 0);
        w.desktop.answerMessage(MessageAnswer::Ok);
        w.item(u"Edit"_s, u"Copy Joined Text"_s);

        QCOMPARE(w.copied(), QStringList());
        QVERIFY2(w.messages().last().text.contains(u"FIFO"_s),
                 qPrintable(w.messages().last().text));
    }

    // The preview's text is selected with the mouse and copied with Ctrl+C
    // onto the desktop's clipboard.
    void previewTextIsCopied() {
        ResultWindow w;
        w.list({w.input("a.txt", "alpha\nbeta")});
        QVERIFY(ShowActive(w.window.form));
        w.item(u"View"_s, u"Preview"_s);
        auto* pane = w.window.form.preview()->findChild<brindlewick::preview::PreviewView*>(
            u"PreviewPane"_s);
        // QTRY_COMPARE keeps retrying, since the preview may not hold its text as soon as the item
        // is triggered.
        QTRY_COMPARE(w.window.form.preview()->previewText(), u"alpha,beta,"_s);

        const QFontMetrics metrics(pane->font());
        // Columns are measured by the width of 'M'. "alpha,beta," is one line, so the whole
        // selection happens at half the line height.
        const int column = metrics.horizontalAdvance(u'M');
        const int middle = metrics.lineSpacing() / 2;
        // From between "l" and "p" to between "b" and "e" of the one line.
        QTest::mousePress(pane->viewport(), Qt::LeftButton, {}, QPoint(4 + 2 * column, middle));
        QTest::mouseMove(pane->viewport(), QPoint(4 + 7 * column, middle));
        QTest::mouseRelease(pane->viewport(), Qt::LeftButton, {}, QPoint(4 + 7 * column, middle));
        QTest::keySequence(pane, QKeySequence::Copy);
        QTest::keySequence(pane, QKeySequence::SelectAll);
        QTest::keySequence(pane, QKeySequence::Copy);

        QCOMPARE(w.copied(), (QStringList{u"pha,b"_s, u"alpha,beta,"_s}));
    }

    // ---- the list saved and opened

    void savedListOpensAsTheSameEntries() {
        ResultWindow w;
        const std::vector<fs::path> names{
            w.input("\xFF.txt", "1"),          w.input("\xFE.txt", "2"),
            w.input("with  spaces .txt", "3"), w.input("\xEF\xBF\xBD.txt", "4"),
            w.input("tab\there", "5"),         w.input("cr\rinside", "6")};
        w.list(names);
        // Listing names[0] again checks that a duplicate entry survives the save.
        w.list({names[0]});
        const std::vector<std::string> before = w.listed();
        const fs::path list = w.inputs.root() / "saved list.txt";
        w.desktop.answerSaveFile(PathText(list));
        w.item(u"File"_s, u"Save List…"_s);

        std::string expected;
        for (const std::string& path : before) {
            // The file holds each entry's native bytes, each followed by a single '\n', with no
            // other escaping.
            expected += path + '\n';
        }
        QCOMPARE(ReadBytes(list), expected);

        // Opening adds to what is listed, as Add Files does.
        w.window.form.fileList().clear();
        w.list({names[2]});
        w.desktop.answerFiles({PathText(list)});
        w.item(u"File"_s, u"Open List…"_s);
        // names[2] was listed before opening, so it comes first, followed by every saved entry.
        std::vector<std::string> after{names[2].native()};
        after.insert(after.end(), before.begin(), before.end());
        QCOMPARE(w.listed(), after);
        QCOMPARE(w.messages().size(), 0);
        QCOMPARE(w.desktop.callsOf(DesktopCall::Kind::ChooseSaveFile).first().title,
                 u"Save List"_s);
    }

    void entryWithALineBreakRefusesTheSave() {
        ResultWindow w;
        const fs::path list = w.inputs.root() / "list.txt";
        // The old list must survive the refused save byte for byte.
        WriteBytes(list, "old list\n");
        w.list({w.input("fine.txt", "1"), w.input("two\nlines.txt", "2")});
        w.desktop.answerSaveFile(PathText(list));
        w.desktop.answerMessage(MessageAnswer::Ok);
        w.item(u"File"_s, u"Save List…"_s);

        QCOMPARE(ReadBytes(list), std::string("old list\n"));
        QCOMPARE(w.messages().size(), 1);
        const DesktopCall said = w.messages().first();
        QCOMPARE(said.style, MessageStyle::Warning);
        // The warning shows the name with its line break as the two characters "\n", says "line
        // break", and names the list file.
        QVERIFY2(said.text.contains(PathText(w.inputs.root() / "two") + u"\\nlines.txt"_s) &&
                     said.text.contains(u"line break"_s) && said.text.contains(PathText(list)),
                 qPrintable(said.text));
    }

    void missingEntriesAreLeftOutAndSaidOnce_data() {
        // The rows check the singular and plural wording of the one message.
        QTest::addColumn<int>("missing");
        QTest::addColumn<QString>("said");
        QTest::newRow("one") << 1 << u"1 listed file no longer exists and was left out:"_s;
        QTest::newRow("three") << 3
                               << u"3 listed files no longer exist and were left out, the "
                                  u"first of them:"_s;
    }
    void missingEntriesAreLeftOutAndSaidOnce() {
        QFETCH(int, missing);
        QFETCH(QString, said);
        ResultWindow w;
        const fs::path kept = w.input("kept.txt", "k");
        std::string bytes = kept.native() + "\n";
        // Every missing name holds "\xFF". The message must show it as the text "\xFF", followed
        // by the name's number.
        for (int i = 0; i < missing; ++i) {
            bytes += (w.inputs.root() / ("gone\xFF" + std::to_string(i))).native() + "\n";
        }
        bytes += kept.native() + "\n";
        const fs::path list = w.input("list.txt", bytes);
        w.desktop.answerFiles({PathText(list)});
        w.desktop.answerMessage(MessageAnswer::Ok);
        w.item(u"File"_s, u"Open List…"_s);

        // Both copies of kept.txt stay, even though the missing names lie between them.
        QCOMPARE(w.listed(), (std::vector<std::string>{kept.native(), kept.native()}));
        QCOMPARE(w.messages().size(), 1);
        QCOMPARE(w.messages().first().text,
                 said + u"\r\r"_s + PathText(w.inputs.root()) + u"/gone\\xFF0"_s);
    }

    void listWithANulIsNotRead() {
        ResultWindow w;
        const fs::path kept = w.input("kept.txt", "k");
        const fs::path list = w.input("list.txt", kept.native() + "\n" + std::string("x\0y", 3));
        w.desktop.answerFiles({PathText(list)});
        w.desktop.answerMessage(MessageAnswer::Ok);
        w.item(u"File"_s, u"Open List…"_s);

        QCOMPARE(w.window.form.fileList().count(), 0);
        QCOMPARE(w.messages().size(), 1);
        QVERIFY2(w.messages().first().text.contains(PathText(list)) &&
                     w.messages().first().text.contains(u"line 2 holds a NUL byte"_s),
                 qPrintable(w.messages().first().text));
    }
};

QTEST_MAIN(ResultsAndListsTest)
#include "results_and_lists_test.moc"
