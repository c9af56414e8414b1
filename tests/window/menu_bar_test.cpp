/*
 * These tests check the main window's menus. Each item must reach its procedure, by click or by
 * shortcut. List-changing Edit items must wait while the window is busy. Delete must act in the
 * list but not in a text box. The list's context menu must reuse the Edit actions. Option items
 * must persist across a restart, and failed saves and an unopenable home page must be reported.
 * Paths given at start must be added once posted events run. MenuWindow gives each test a started
 * window with four entries and a results folder that does not exist. Asked flattens FakeDesktop's
 * call log, so a row's whole expected conversation compares in one step.
 */
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QtTest>

#include "filelist/add_files.h"
#include "filelist/folder_scan.h"
#include "platform/product.h"
#include "support/native_form.h"
#include "support/qt_files.h"
#include "window_fixture.h"

using namespace brindlewick::testing;
using namespace Qt::StringLiterals;
using brindlewick::testing::MakeFile;
using namespace brindlewick::window;
using brindlewick::platform::JoinOptions;
using namespace brindlewick::platform;

namespace {

// Here Native goes through NativeForm rather than QDir, matching how the window forms its paths.
QString Native(const QString& path) {
    return NativeForm(path);
}

// What the desktop was asked, a call a line; turns are left out.
QStringList Asked(const FakeDesktop& desktop) {
    QStringList asked;
    for (const DesktopCall& call : desktop.calls) {
        // Message text uses '\r' between lines, so only the first line is compared. This keeps
        // longer messages down to one stable line.
        const QString firstLine = call.text.section(u'\r', 0, 0);
        switch (call.kind) {
            case DesktopCall::Kind::Message:
                asked << u"message["_s + call.title + u"]: "_s + firstLine;
                break;
            case DesktopCall::Kind::AskText:
                asked << u"ask: "_s + firstLine;
                break;
            case DesktopCall::Kind::ChooseFiles:
                asked << u"files: "_s + call.title;
                break;
            case DesktopCall::Kind::ChooseFolder:
                asked << u"folder: "_s + call.title;
                break;
            case DesktopCall::Kind::OpenFolder:
                asked << u"open folder: "_s + call.text;
                break;
            case DesktopCall::Kind::OpenAddress:
                asked << u"open address: "_s + call.text;
                break;
            case DesktopCall::Kind::ChooseSaveFile:
                asked << u"save file: "_s + call.title;
                break;
            case DesktopCall::Kind::OpenFile:
                asked << u"open file: "_s + call.text;
                break;
            case DesktopCall::Kind::CopyText:
                asked << u"copy: "_s + call.text;
                break;
            // Turns are dropped, so how many times a procedure yields never changes the expected
            // list.
            case DesktopCall::Kind::ProcessEvents:
                break;
        }
    }
    return asked;
}

// A started window with a sample, four entries and the second one selected.
struct MenuWindow {
    MenuWindow() {
        MakeFile(window.folder.filePath(u"Samples/s.txt"_s));
        window.form.Form_Load();
        // A results folder that is not there, whatever folders this machine
        // has: Start Joining then stops at its first check.
        window.form.findChild<QLineEdit*>(u"Text2"_s)->setText(window.folder.filePath(u"none"_s));
        window.form.fileList().append(entries);
        // Row 1 ("/d/a") is the one that Move Up, Move Down, Remove, Open Containing Folder and
        // Copy Path act on.
        window.form.listView().selectRow(1);
    }
    QString sample() const { return Native(window.folder.filePath(u"Samples/s.txt"_s)); }

    // A repeated "/d/a", and "b10" placed before "b2", give the sort and duplicate-removal rows
    // something visible to change.
    const QStringList entries{Native(u"/d/b10"_s), Native(u"/d/a"_s), Native(u"/d/b2"_s),
                              Native(u"/d/a"_s)};
    WindowFixture window;
    Form1& form = window.form;
    FakeDesktop& desktop = window.desktop;
};

}  // namespace

class MenuBarTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QGuiApplication::setQuitOnLastWindowClosed(false); }

    // Each row names the menu and item and the shortcut (empty means none, so the item is
    // triggered directly). It also gives the list expected afterwards, the desktop calls expected
    // through Asked, and effects seen elsewhere (closing, preview, clipboard).
    void everyItemRoutesToItsProcedure_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QStringList>("seen");
        const QString b10 = Native(u"/d/b10"_s);
        const QString a = Native(u"/d/a"_s);
        const QString b2 = Native(u"/d/b2"_s);
        const QStringList listed{b10, a, b2, a};
        const QStringList none;
        const QKeySequence noKey;
        // "/new.txt" comes from the answer queued in the test body. It is appended after the four
        // entries as given.
        QTest::newRow("add files")
            << u"File"_s << u"Add Files…"_s << QKeySequence(Qt::CTRL | Qt::Key_O)
            << (listed + QStringList{u"/new.txt"_s})
            << QStringList{u"files: "_s + brindlewick::filelist::AddFilesTitle()} << none;
        QTest::newRow("add all files in folder")
            << u"File"_s << u"Add All Files In Folder…"_s << noKey << listed
            << QStringList{u"ask: Enter file extension to load:"_s} << none;
        QTest::newRow("samples")
            << u"File"_s << u"Load Sample/Example Files"_s << noKey
            << (listed + QStringList{u"<sample>"_s})
            << QStringList{u"message[]: Would you like this software to open the folder where "
                           u"these sample files are stored (so that you can view them before "
                           u"working with them)?"_s}
            << none;
        // Start Joining stops at the missing results folder MenuWindow set, so the only call is
        // that warning.
        QTest::newRow("start joining")
            << u"File"_s << u"Start Joining"_s << QKeySequence(Qt::CTRL | Qt::Key_Return) << listed
            << QStringList{u"message[]: Folder does not exist. Please select another folder."_s}
            << none;
        QTest::newRow("quit") << u"File"_s << u"Quit"_s << QKeySequence(Qt::CTRL | Qt::Key_Q)
                              << listed << none << QStringList{u"closed"_s};
        // Move Up swaps the selected row 1 with row 0: {b10, a, b2, a} becomes {a, b10, b2, a}.
        // Move Down swaps rows 1 and 2 instead.
        QTest::newRow("move up") << u"Edit"_s << u"Move Up"_s << QKeySequence(Qt::ALT | Qt::Key_Up)
                                 << QStringList{a, b10, b2, a} << none << none;
        QTest::newRow("move down")
            << u"Edit"_s << u"Move Down"_s << QKeySequence(Qt::ALT | Qt::Key_Down)
            << QStringList{b10, b2, a, a} << none << none;
        QTest::newRow("remove") << u"Edit"_s << u"Remove"_s << noKey << QStringList{b10, b2, a}
                                << none << none;
        QTest::newRow("clear list")
            << u"Edit"_s << u"Clear List"_s << noKey << QStringList{} << none << none;
        // b2 sorts before b10, which a plain character-by-character comparison would reverse,
        // since '1' comes before '2'.
        QTest::newRow("sort by name") << u"Edit"_s << u"Sort by Name"_s << noKey
                                      << QStringList{a, a, b2, b10} << none << none;
        QTest::newRow("reverse order") << u"Edit"_s << u"Reverse Order"_s << noKey
                                       << QStringList{a, b2, a, b10} << none << none;
        // Remove Duplicates keeps the first "/d/a" and drops the later one, leaving the order of
        // the rest alone.
        QTest::newRow("remove duplicates") << u"Edit"_s << u"Remove Duplicates"_s << noKey
                                           << QStringList{b10, a, b2} << none << none;
        // The four entries came as one step; nothing is undone yet.
        QTest::newRow("undo") << u"Edit"_s << u"Undo"_s << QKeySequence(Qt::CTRL | Qt::Key_Z)
                              << QStringList{} << none << none;
        // Each row has a fresh window with nothing undone, so Redo leaves the list as it was.
        QTest::newRow("redo") << u"Edit"_s << u"Redo"_s
                              << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z) << listed << none
                              << none;
        // The folder opened is the parent of the selected "/d/a".
        QTest::newRow("open containing folder")
            << u"Edit"_s << u"Open Containing Folder"_s << noKey << listed
            << QStringList{u"open folder: "_s + Native(u"/d"_s)} << none;
        // The clipboard is read directly and compared against the "before" text the test body
        // sets, so Copy Path shows up under seen rather than asked.
        QTest::newRow("copy path") << u"Edit"_s << u"Copy Path"_s << noKey << listed << none
                                   << QStringList{u"clipboard: "_s + a};
        QTest::newRow("output file name")
            << u"Options"_s << u"Output File Name…"_s << noKey << listed
            << QStringList{u"ask: Name of the file each run writes in the results folder:"_s}
            << none;
        QTest::newRow("preview") << u"View"_s << u"Preview"_s << QKeySequence(Qt::Key_F5) << listed
                                 << none << QStringList{u"preview"_s};
        QTest::newRow("about") << u"Help"_s << u"About Brindlewick"_s << noKey << listed
                               << QStringList{u"message[About Brindlewick]: Brindlewick "_s +
                                              QStringLiteral(BRINDLEWICK_VERSION)}
                               << none;
        QTest::newRow("home page")
            << u"Help"_s << u"Open Home Page"_s << noKey << listed
            << QStringList{u"open address: https://www.brindlewick.example/"_s} << none;
    }
    void everyItemRoutesToItsProcedure() {
        QFETCH(QString, menu);
        QFETCH(QString, item);
        QFETCH(QKeySequence, shortcut);
        QFETCH(QStringList, list);
        QFETCH(QStringList, asked);
        QFETCH(QStringList, seen);
        MenuWindow w;
        // The sample's path depends on the temporary folder, which is unknown when the rows are
        // built, so a placeholder is swapped in here.
        list.replaceInStrings(u"<sample>"_s, w.sample());
        QGuiApplication::clipboard()->setText(u"before"_s);
        // One queued answer of each kind covers every row. An empty text cancels the Add All Files
        // and Output File Name prompts, and No declines the samples question. Rows that ask
        // nothing leave the answers unused.
        w.desktop.answerFiles({u"/new.txt"_s});
        w.desktop.answerText(QString());
        w.desktop.answerMessage(MessageAnswer::No);
        QAction* action = MenuItem(w.form, menu, item);
        QVERIFY(action);
        QVERIFY(action->isEnabled());

        // An item tested by trigger must truly have no shortcut. An item with a shortcut is tested
        // by typing it, which checks the key binding as well.
        if (shortcut.isEmpty()) {
            QVERIFY(action->shortcut().isEmpty());
            action->trigger();
        } else {
            QVERIFY(ShowActive(w.form));
            // Typed where the user works: in the list.
            w.form.listView().setFocus();
            QTest::keySequence(&w.form.listView(), shortcut);
        }

        QCOMPARE(w.form.fileList().paths(), list);
        QCOMPARE(Asked(w.desktop), asked);
        QStringList observed;
        // Effects that leave no desktop call are gathered here: the window closing, a visible
        // preview, and any change to the clipboard.
        if (w.form.closing()) {
            observed << u"closed"_s;
        }
        if (w.form.preview() && w.form.preview()->isVisible()) {
            observed << u"preview"_s;
        }
        if (QGuiApplication::clipboard()->text() != u"before"_s) {
            observed << u"clipboard: "_s + QGuiApplication::clipboard()->text();
        }
        QCOMPARE(observed, seen);
    }

    void listChangingItemsWaitWhileBusy_data() {
        QTest::addColumn<QString>("item");
        for (const QString& item :
             {u"Move Up"_s, u"Move Down"_s, u"Remove"_s, u"Clear List"_s, u"Sort by Name"_s,
              u"Reverse Order"_s, u"Remove Duplicates"_s, u"Undo"_s}) {
            QTest::newRow(qPrintable(item)) << item;
        }
    }
    void listChangingItemsWaitWhileBusy() {
        QFETCH(QString, item);
        MenuWindow w;
        // While the BusyScope lives, each listed Edit item must leave the four entries untouched
        // and ask the desktop nothing.
        const brindlewick::platform::BusyScope busy(w.form.pointer());
        MenuItem(w.form, u"Edit"_s, item)->trigger();
        QCOMPARE(w.form.fileList().paths(), w.entries);
        QCOMPARE(Asked(w.desktop), QStringList());
    }

    void deleteRemovesAnEntryOnlyInTheList() {
        MenuWindow w;
        QVERIFY(ShowActive(w.form));
        auto* text1 = w.form.findChild<QLineEdit*>(u"Text1"_s);
        text1->setText(u"ab"_s);
        text1->setFocus();
        text1->setCursorPosition(0);
        // Delete in Text1 removes the character after the cursor, and the list keeps all four
        // entries. The same key in the list removes the selected entry.
        QTest::keyClick(text1, Qt::Key_Delete);
        QCOMPARE(text1->text(), u"b"_s);
        QCOMPARE(w.form.fileList().paths().size(), 4);
        w.form.listView().setFocus();
        QTest::keyClick(&w.form.listView(), Qt::Key_Delete);
        QCOMPARE(w.form.fileList().paths().size(), 3);
    }

    void contextMenuOffersTheListCommandsForTheClickedEntry() {
        MenuWindow w;
        QVERIFY(ShowActive(w.form));
        QGuiApplication::clipboard()->setText(u"before"_s);
        QWidget* viewport = w.form.listView().viewport();
        // The right-click lands on row 2 while row 1 is selected. Copy Path then copies "/d/b2",
        // the entry clicked rather than the one selected before.
        const QPoint third = w.form.listView().visualRect(w.form.fileList().index(2)).center();
        QTest::mousePress(viewport, Qt::RightButton, {}, third);
        QContextMenuEvent request(QContextMenuEvent::Mouse, third, viewport->mapToGlobal(third));
        QCoreApplication::sendEvent(viewport, &request);

        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(popup);
        QStringList items;
        for (QAction* action : popup->actions()) {
            if (!action->isSeparator()) {
                items << action->text();
                // The very items of the Edit menu, with their shortcuts and rules.
                QCOMPARE(action, MenuItem(w.form, u"Edit"_s, action->text()));
            }
        }
        QCOMPARE(items,
                 (QStringList{u"Move Up"_s, u"Move Down"_s, u"Remove"_s, u"Sort by Name"_s,
                              u"Reverse Order"_s, u"Remove Duplicates"_s,
                              u"Open Containing Folder"_s, u"Copy Path"_s, u"Clear List"_s}));
        popup->actions()
            .at(popup->actions().indexOf(MenuItem(w.form, u"Edit"_s, u"Copy Path"_s)))
            ->trigger();
        popup->close();
        QCOMPARE(QGuiApplication::clipboard()->text(), Native(u"/d/b2"_s));
    }

    void optionsFollowTheStoreAndPersist() {
        WindowFixture window;
        QAction* escapes = MenuItem(window.form, u"Options"_s,
                                    JoinOptions::caption(JoinOptions::InterpretEscapes));
        QAction* skip =
            MenuItem(window.form, u"Options"_s, JoinOptions::caption(JoinOptions::SkipEmptyLines));
        QVERIFY(escapes && skip);
        for (const JoinOptions::Option option : JoinOptions::kAll) {
            QAction* action = MenuItem(window.form, u"Options"_s, JoinOptions::caption(option));
            QVERIFY(action && action->isCheckable());
            QVERIFY(!action->isChecked());
        }
        escapes->trigger();
        skip->trigger();
        QVERIFY(window.form.joinOptions().isOn(JoinOptions::InterpretEscapes));
        QVERIFY(window.form.joinOptions().isOn(JoinOptions::SkipEmptyLines));
        // A second trigger turns SkipEmptyLines off again, so it is absent after the restart.
        skip->trigger();
        QVERIFY(!window.form.joinOptions().isOn(JoinOptions::SkipEmptyLines));
        // A change made elsewhere, as by the preview window, shows in the menu.
        window.form.joinOptions().set(JoinOptions::LfLineBreaks, true);

        // A restart: a new store over the same file and a new window.
        SettingsStore settings(window.folder.filePath(u"settings.ini"_s));
        Form1 again({window.desktop, settings, window.folder.path(), [] { return 0.0; }});
        QStringList checked;
        for (const JoinOptions::Option option : JoinOptions::kAll) {
            if (MenuItem(again, u"Options"_s, JoinOptions::caption(option))->isChecked()) {
                checked << JoinOptions::caption(option);
            }
        }
        // The expected list follows kAll order. It holds the escapes option set from the menu and
        // the LF option set through the store directly.
        QCOMPARE(checked, (QStringList{JoinOptions::caption(JoinOptions::InterpretEscapes),
                                       JoinOptions::caption(JoinOptions::LfLineBreaks)}));
        // Setting and saving options made no desktop calls at all: no warning and no question.
        QCOMPARE(window.desktop.calls.size(), 0);
    }

    void refusedOptionSaveIsShownAsAWarning() {
        UnsaveableSettingsWindow window;
        // blocked confirms that this fixture's settings file cannot be written, so the save below
        // must fail.
        QVERIFY(window.blocked);
        FakeDesktop& desktop = window.desktop;
        Form1& form = window.form;
        desktop.answerMessage(MessageAnswer::Ok);
        QAction* lf = MenuItem(form, u"Options"_s, JoinOptions::caption(JoinOptions::LfLineBreaks));
        lf->trigger();

        const QList<DesktopCall> messages = desktop.callsOf(DesktopCall::Kind::Message);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().style, MessageStyle::Warning);
        QVERIFY2(messages.first().text.startsWith(
                     u"The option to write LF line breaks could not be saved"_s),
                 qPrintable(messages.first().text));
        // The run uses what the menu shows, saved or not.
        QVERIFY(lf->isChecked());
        QVERIFY(form.joinOptions().isOn(JoinOptions::LfLineBreaks));
    }

    void aboutNamesVersionLicenceAndHomePage() {
        WindowFixture window;
        window.desktop.answerMessage(MessageAnswer::Ok);
        MenuItem(window.form, u"Help"_s, u"About Brindlewick"_s)->trigger();
        const QList<DesktopCall> messages = window.desktop.callsOf(DesktopCall::Kind::Message);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().style, MessageStyle::Ok);
        // The About text is split on '\r'. The first line gives name and version, exactly one line
        // mentions the licence, and the last line is the home page address.
        const QStringList lines = messages.first().text.split(u'\r');
        QCOMPARE(lines.first(), u"Brindlewick "_s + QStringLiteral(BRINDLEWICK_VERSION));
        QVERIFY(lines.filter(u"Licence"_s).size() == 1);
        QCOMPARE(lines.last(), kHomePage.toString());
    }

    void homePageThatDoesNotOpenIsReported() {
        WindowFixture window;
        // refuseToOpen makes opening the home page fail. The failure is reported as an
        // "Application Error" naming the address and the procedure with its line.
        window.desktop.refuseToOpen(kHomePage.toString());
        window.desktop.answerMessage(MessageAnswer::Ok);
        MenuItem(window.form, u"Help"_s, u"Open Home Page"_s)->trigger();
        const QList<DesktopCall> messages = window.desktop.callsOf(DesktopCall::Kind::Message);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().title, u"Application Error"_s);
        QVERIFY2(messages.first().text.contains(kHomePage.toString()) &&
                     messages.first().text.contains(u"Form1.OpenHomePage at line 100"_s),
                 qPrintable(messages.first().text));
    }

    void pathsFromTheCommandLineJoinOnceTheWindowRuns() {
        WindowFixture window;
        window.form.Form_Load();
        const QString root = window.folder.filePath(u"tree"_s);
        MakeFile(root + u"/given.txt"_s);
        MakeFile(root + u"/folder/b.txt"_s);
        MakeFile(root + u"/folder/sub/c.log"_s);
        window.form.fileList().append(u"/listed.txt"_s);

        // Of the four paths, the missing one is skipped and the folder is walked with its
        // subfolder, taking the .log file too since no extension is asked. The repeated given.txt
        // is added twice.
        window.form.openPaths({Native(root + u"/given.txt"_s), Native(root + u"/missing"_s),
                               Native(root + u"/folder"_s), Native(root + u"/given.txt"_s)});
        // Straight after openPaths the list still holds only its earlier entry; the paths are
        // added once posted events run.
        QCOMPARE(window.form.fileList().count(), 1);
        QCoreApplication::sendPostedEvents();

        const QChar sep = brindlewick::filelist::kSeparator;
        const QString folder = Native(root + u"/folder"_s);
        QCOMPARE(window.form.fileList().paths(),
                 (QStringList{u"/listed.txt"_s, Native(root + u"/given.txt"_s),
                              folder + sep + u"b.txt"_s, folder + sep + u"sub"_s + sep + u"c.log"_s,
                              Native(root + u"/given.txt"_s)}));
        QCOMPARE(window.desktop.callsOf(DesktopCall::Kind::Message).size(), 0);
    }
};

QTEST_MAIN(MenuBarTest)
#include "menu_bar_test.moc"
