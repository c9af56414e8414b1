/*
 * Tests the file-list commands (sort by name, reverse, remove duplicates, remove selected, copy
 * path, open containing folder) and the right-click menu. Each test runs a command on a
 * ListFixture, which puts a FileListView over a FileListModel in a shown window. The fixture gives
 * each command an ErrorTrap wired to a FakeDesktop, so every desktop call or error report is
 * recorded in desktop.calls and can be counted afterwards. Data-driven slots pass commands as
 * plain function pointers through the Command metatype, and can set the FakeBusyState first; while
 * busy, a command must leave both the list and the selection as they were. The natural-order tests
 * check that NaturalCompare is a total order and that NaturalOrder, which sorts by keys made once
 * per name, matches a stable sort by NaturalLess exactly, long lists included.
 */
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QMimeData>
#include <QRandomGenerator>
#include <QVBoxLayout>
#include <QtTest>

#include <algorithm>
#include <numeric>

#include "filelist/list_commands.h"
#include "filelist/list_context_menu.h"
#include "filelist/natural_sort.h"
#include "filelist/two_halves.h"
#include "platform/native_path.h"
#include "support/fake_busy_state.h"
#include "support/fake_desktop.h"

using namespace brindlewick::testing;
using namespace Qt::StringLiterals;
using namespace brindlewick::filelist;
using namespace brindlewick::platform;

namespace {

// A list in a window of its own, with a scripted desktop for the traps.
struct ListFixture {
    // The view is built over the model before the entries are appended, and a row is selected only
    // once it exists; a negative selected (the default) leaves nothing selected. The window is
    // sized and shown so that visualRect, and so centreOf, gives real viewport positions for the
    // mouse tests.
    explicit ListFixture(const QStringList& entries, int selected = -1) {
        auto* layout = new QVBoxLayout(&window);
        view = new FileListView(&model, busy, &window);
        layout->addWidget(view);
        model.setColumnTitle(u"File(s)"_s);
        model.append(entries);
        if (selected >= 0) {
            view->selectRow(selected);
        }
        window.resize(400, 300);
        window.show();
    }

    // Rows are read in model order, so comparing against an expected list checks the order as well
    // as the contents.
    QStringList paths() const {
        QStringList result;
        for (int row = 0; row < model.count(); ++row) {
            result << model.pathAt(row);
        }
        return result;
    }
    // Returns a null QString when no row is selected, so that case can be told apart from any real
    // path.
    QString selectedPath() const {
        const int row = view->selectedRow();
        return row < 0 ? QString() : model.pathAt(row);
    }
    // The point is in viewport coordinates, which is what mouse presses and context-menu events on
    // the viewport expect.
    QPoint centreOf(int row) const { return view->visualRect(model.index(row)).center(); }

    FakeDesktop desktop;
    // Members are built in declaration order, so desktop must stay above trap, which is built from
    // it.
    ErrorTrap trap{desktop, u"in test "};
    FakeBusyState busy;
    FileListModel model;
    // Members are destroyed in reverse order, so the window goes first and takes its child view
    // with it, before the model and busy state the view was given.
    QWidget window;
    FileListView* view = nullptr;
};

using Command = void (*)(FileListView&, ErrorTrap&);

}  // namespace

// Sits outside the anonymous namespace so QTest can use the function-pointer type as a data
// column.
Q_DECLARE_METATYPE(Command)

class ListCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void sortByName_data() {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("sorted");
        // The digit runs compare by value and case is ignored: File1 < file2 < file10, and a10b2 <
        // a10b10 because after the equal "a10b" the runs 2 and 10 decide.
        QTest::newRow("numbers by value, case ignored")
            << QStringList{u"/d/file10"_s, u"/d/a10b10"_s, u"/d/file2"_s, u"/d/File1"_s,
                           u"/d/a10b2"_s}
            << QStringList{u"/d/a10b2"_s, u"/d/a10b10"_s, u"/d/File1"_s, u"/d/file2"_s,
                           u"/d/file10"_s};
        // The directories compare too, number by value: /a9/ sorts before /a10/ even though the
        // file names are the same.
        QTest::newRow("the whole path")
            << QStringList{u"/z/a.txt"_s, u"/a/z.txt"_s, u"/a10/a.txt"_s, u"/a9/a.txt"_s}
            << QStringList{u"/a/z.txt"_s, u"/a9/a.txt"_s, u"/a10/a.txt"_s, u"/z/a.txt"_s};
        // Thirty-digit runs still compare by value, so they cannot be parsed into a fixed-size
        // integer.
        QTest::newRow("numbers longer than any integer")
            << QStringList{u"x123456789012345678901234567890"_s, u"x99"_s,
                           u"x123456789012345678901234567889"_s}
            << QStringList{u"x99"_s, u"x123456789012345678901234567889"_s,
                           u"x123456789012345678901234567890"_s};
        // p10, p010 and p0010 share the value 10 and come after p9; among them the one with fewer
        // leading zeros goes first.
        QTest::newRow("leading zeros: the value first, then fewer zeros")
            << QStringList{u"p010"_s, u"p9"_s, u"p10"_s, u"p0010"_s}
            << QStringList{u"p9"_s, u"p10"_s, u"p010"_s, u"p0010"_s};
        QTest::newRow("a prefix before the longer name")
            << QStringList{u"ab1"_s, u"ab"_s, u"a"_s} << QStringList{u"a"_s, u"ab"_s, u"ab1"_s};
        // B and b tie when case is ignored and are then split with B first; the two identical b
        // entries stay together.
        QTest::newRow("same path twice, different case")
            << QStringList{u"b"_s, u"B"_s, u"a"_s, u"b"_s}
            << QStringList{u"a"_s, u"B"_s, u"b"_s, u"b"_s};
    }
    void sortByName() {
        QFETCH(QStringList, entries);
        QFETCH(QStringList, sorted);
        ListFixture list(entries);
        SortByName(*list.view, list.trap);
        QCOMPARE(list.paths(), sorted);
        // Sorting never reports an error, so the desktop must see no calls.
        QCOMPARE(list.desktop.calls.size(), 0);
    }

    // A sort needs a total order: every pair compares the same both ways round.
    void naturalCompareIsAnOrder() {
        // The list holds case pairs (P10 and p10, A and a), leading-zero pairs and the empty
        // string, so the checks below cover the tie-breaks.
        const QStringList names{u"file2"_s, u"file10"_s, u"File1"_s, u"a10b2"_s, u"a10b10"_s,
                                u"p010"_s,  u"p10"_s,    u"P10"_s,   u"p9"_s,    u""_s,
                                u"10"_s,    u"010"_s,    u"a"_s,     u"A"_s};
        // Over all 14 names this checks that each name compares equal to itself, that different
        // names never compare equal and give opposite signs each way round, and transitivity over
        // every triple (2,744 of them).
        for (const QString& a : names) {
            QCOMPARE(NaturalCompare(a, a), 0);
            for (const QString& b : names) {
                if (a != b) {
                    QVERIFY2(
                        NaturalCompare(a, b) == -NaturalCompare(b, a) && NaturalCompare(a, b) != 0,
                        qPrintable(a + u" / "_s + b));
                }
                for (const QString& c : names) {
                    if (NaturalLess(a, b) && NaturalLess(b, c)) {
                        QVERIFY2(NaturalLess(a, c), qPrintable(a + u" < "_s + b + u" < "_s + c));
                    }
                }
            }
        }
    }

    // Sort by Name sorts by keys made once per name; they must give exactly
    // the order of NaturalCompare, ties and all.
    void naturalOrderIsNaturalCompareOrder() {
        // The names cover digit runs past nine digits, leading zeros, separators before and after
        // digits, accented letters in both cases, a character beyond U+FFFF (two UTF-16 units), a
        // fullwidth digit and the empty string.
        QStringList names{u"file2"_s,
                          u"file10"_s,
                          u"File1"_s,
                          u"file01"_s,
                          u"file001"_s,
                          u"file1"_s,
                          u"a10b2"_s,
                          u"a10b10"_s,
                          u"x123456789"_s,
                          u"x12345678"_s,
                          u"x0123456789"_s,
                          u"x99999999"_s,
                          u"x1234567890123"_s,
                          u"x0"_s,
                          u"x00"_s,
                          u"x"_s,
                          u"x-1"_s,
                          u"x 1"_s,
                          u"x:1"_s,
                          u"x/1"_s,
                          u"x1a"_s,
                          u"x1-"_s,
                          u"x1:"_s,
                          u""_s,
                          u"É"_s,
                          u"é"_s,
                          u"e"_s,
                          u"\U0001D49C"_s,
                          u"\uFF11"_s,
                          u"1"_s,
                          u"01"_s,
                          u"A"_s};
        // Each name now appears twice. The two copies tie, and stable_sort keeps the lower index
        // first, so NaturalOrder must keep equal names in their original order too.
        names += names;
        for (int round = 0; round < 20; ++round) {
            // A fresh shuffle each round changes the input order, so keys built per row are tested
            // against many arrangements of the same names.
            std::shuffle(names.begin(), names.end(), *QRandomGenerator::global());
            std::vector<int> expected(std::size_t(names.size()));
            std::iota(expected.begin(), expected.end(), 0);
            std::stable_sort(expected.begin(), expected.end(),
                             [&](int a, int b) { return NaturalLess(names[a], names[b]); });
            // NaturalOrder takes a row count and a row-to-text accessor and returns row indices in
            // sorted order, which is compared index for index with the stable sort.
            const std::vector<int> order =
                NaturalOrder(int(names.size()), [&](int row) { return QStringView(names[row]); });
            QCOMPARE(order, expected);
        }
    }

    // A long list makes its keys and hashes in two halves at once: the halves
    // meet without a seam, in the order and in which of two equal paths stays.
    void longListsAreSortedAndDeduplicatedWhole() {
        // The stems sit close together in natural order: a case pair, a name with an extra digit,
        // two accented letters that differ only in case, and a folder in capitals.
        const QStringList stems{u"/data/Run"_s, u"/data/run0"_s, u"/data/run"_s,
                                u"/data/É"_s,   u"/data/é"_s,    u"/DATA/x"_s};
        QStringList entries;
        // The count is one more than twice the per-thread threshold, which makes the list long
        // enough to be split into halves.
        const int count = int(2 * kItemsWorthAThread + 1);
        for (int row = 0; row < count; ++row) {
            // There are only count/3 different values, so each appears about three times; the same
            // value always gives the same path, which puts duplicates both within and across the
            // halves.
            const auto pick = QRandomGenerator::global()->bounded(count / 3);
            entries << stems[pick % stems.size()] % QString::number(pick) % u".txt"_s;
        }
        // The same path in both halves, first seen in the second.
        entries[count - 1] = entries[count / 2 + 1];

        std::vector<int> expected(std::size_t(entries.size()));
        std::iota(expected.begin(), expected.end(), 0);
        std::stable_sort(expected.begin(), expected.end(),
                         [&](int a, int b) { return NaturalLess(entries[a], entries[b]); });
        QCOMPARE(NaturalOrder(count, [&](int row) { return QStringView(entries[row]); }), expected);

        // The expected result keeps the first occurrence of each exact path, in the original
        // order.
        QStringList unique;
        QSet<QString> seen;
        for (const QString& entry : std::as_const(entries)) {
            if (!seen.contains(entry)) {
                seen.insert(entry);
                unique << entry;
            }
        }
        ListFixture list(entries);
        RemoveDuplicates(*list.view, list.trap);
        QCOMPARE(list.paths(), unique);
    }

    void reorderingCommands_data() {
        QTest::addColumn<Command>("command");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("selectedAfter");
        const QStringList abc{u"a"_s, u"b"_s, u"c"_s};
        const QStringList repeated{u"a"_s, u"b"_s, u"a"_s, u"c"_s, u"b"_s};
        // The selected a moves from row 0 to row 2 and stays selected.
        QTest::newRow("reverse, selection follows")
            << Command(ReverseOrder) << abc << 0 << false << QStringList{u"c"_s, u"b"_s, u"a"_s}
            << u"a"_s;
        QTest::newRow("sort, selection follows")
            << Command(SortByName) << QStringList{u"f10"_s, u"f2"_s} << 0 << false
            << QStringList{u"f2"_s, u"f10"_s} << u"f10"_s;
        QTest::newRow("sort, nothing selected")
            << Command(SortByName) << QStringList{u"b"_s, u"a"_s} << -1 << false
            << QStringList{u"a"_s, u"b"_s} << QString();
        // Row 1 (b) survives as the first b, so the selection stays on it.
        QTest::newRow("duplicates: the first of each stays")
            << Command(RemoveDuplicates) << repeated << 1 << false << abc << u"b"_s;
        // Row 2 is the second a, which is removed; the selection moves to the surviving first a.
        QTest::newRow("duplicates: a removed one's first is selected")
            << Command(RemoveDuplicates) << repeated << 2 << false << abc << u"a"_s;
        // Only the last entry repeats a path exactly. Paths that differ in case or by a doubled
        // slash are all kept, so no case folding or path cleaning happens.
        QTest::newRow("duplicates: exact paths only")
            << Command(RemoveDuplicates)
            << QStringList{u"/d/A.txt"_s, u"/d/a.txt"_s, u"/d//a.txt"_s, u"/d/A.txt"_s} << -1
            << false << QStringList{u"/d/A.txt"_s, u"/d/a.txt"_s, u"/d//a.txt"_s} << QString();
        QTest::newRow("remove the selected") << Command(RemoveSelected) << abc << 1 << false
                                             << QStringList{u"a"_s, u"c"_s} << QString();
        QTest::newRow("remove with nothing selected")
            << Command(RemoveSelected) << abc << -1 << false << abc << QString();
        // In every busy row the expected list equals the input and the selection is unchanged, so
        // a busy list ignores the command.
        QTest::newRow("reverse while busy")
            << Command(ReverseOrder) << abc << 0 << true << abc << u"a"_s;
        QTest::newRow("sort while busy") << Command(SortByName) << QStringList{u"b"_s, u"a"_s} << 0
                                         << true << QStringList{u"b"_s, u"a"_s} << u"b"_s;
        QTest::newRow("duplicates while busy")
            << Command(RemoveDuplicates) << repeated << 0 << true << repeated << u"a"_s;
        QTest::newRow("remove while busy")
            << Command(RemoveSelected) << abc << 1 << true << abc << u"b"_s;
    }
    void reorderingCommands() {
        QFETCH(Command, command);
        QFETCH(QStringList, entries);
        QFETCH(int, selected);
        QFETCH(bool, busy);
        QFETCH(QStringList, expected);
        QFETCH(QString, selectedAfter);
        ListFixture list(entries, selected);
        // The busy flag is set before the command runs, because each command reads the busy state
        // when it is called.
        list.busy.setBusy(busy);
        command(*list.view, list.trap);
        QCOMPARE(list.paths(), expected);
        // A null selectedAfter, as in the QString() rows, means the selection is not checked;
        // u"a"_s and the like are never null.
        if (!selectedAfter.isNull()) {
            QCOMPARE(list.selectedPath(), selectedAfter);
        }
        // None of these commands uses the desktop, and none reports an error.
        QCOMPARE(list.desktop.calls.size(), 0);
    }

    void openContainingFolder_data() {
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("refused");
        // Row 1 is the entry inside the temporary folder; the "sub" folder itself is never
        // created.
        QTest::newRow("opens the entry's folder") << 1 << false;
        QTest::newRow("a refusal is reported") << 1 << true;
        QTest::newRow("nothing selected") << -1 << false;
    }
    void openContainingFolder() {
        QFETCH(int, selected);
        QFETCH(bool, refused);
        QTemporaryDir folder;
        // filePath joins with '/', so both paths are made native to match what the command hands
        // to the desktop.
        const QString entry = QDir::toNativeSeparators(folder.filePath(u"sub/b.txt"_s));
        const QString expectedFolder = QDir::toNativeSeparators(folder.filePath(u"sub"_s));
        ListFixture list({u"/elsewhere/a.txt"_s, entry}, selected);
        if (refused) {
            // The fake refuses that one folder, and the Ok answer is queued for the error message
            // the refusal causes.
            list.desktop.refuseToOpen(expectedFolder);
            list.desktop.answerMessage(MessageAnswer::Ok);
        }
        OpenContainingFolder(*list.view, list.desktop, list.trap);

        const QList<DesktopCall> opened = list.desktop.callsOf(DesktopCall::Kind::OpenFolder);
        // Nothing selected means no OpenFolder call at all; otherwise exactly one, naming the
        // entry's parent folder.
        QCOMPARE(opened.size(), selected < 0 ? 0 : 1);
        if (!opened.isEmpty()) {
            QCOMPARE(opened.first().text, expectedFolder);
        }
        const QList<DesktopCall> messages = list.desktop.callsOf(DesktopCall::Kind::Message);
        QCOMPARE(messages.size(), refused ? 1 : 0);
        if (refused) {
            // The refusal is reported as an application error whose text must name the folder and
            // carry the location text of the error report.
            QCOMPARE(messages.first().title, u"Application Error"_s);
            QVERIFY2(messages.first().text.contains(expectedFolder) &&
                         messages.first().text.contains(u"at line 106"_s),
                     qPrintable(messages.first().text));
        }
    }

    void copyPath() {
        QClipboard* clipboard = QGuiApplication::clipboard();
        // Seeding the clipboard shows that CopyPath with nothing selected leaves it alone.
        clipboard->setText(u"before"_s);
        ListFixture list({u"/d/a.txt"_s, u"/d/b c.txt"_s});
        CopyPath(*list.view, list.trap);
        QCOMPARE(clipboard->text(), u"before"_s);
        list.view->selectRow(1);
        CopyPath(*list.view, list.trap);
        // The path with a space is copied as it stands, with no quoting.
        QCOMPARE(clipboard->text(), u"/d/b c.txt"_s);
        QCOMPARE(list.desktop.calls.size(), 0);
    }

    // The clipboard's text cannot hold "\xff", so it shows the name as the
    // list does; the URI list names the very file.
    void copyPathOfANameThatIsNotUtf8() {
#ifdef _WIN32
        QSKIP("a name on Windows is UTF-16 text, whose bytes are always valid UTF-8");
#endif
        // The path is built from raw bytes, one of which cannot start a UTF-8 sequence, while the
        // two bytes that follow the space are valid UTF-8.
        const QString path = PathFromNativeBytes("/d/\xFF \xC3\xA9.txt");
        ListFixture list({path}, 0);
        CopyPath(*list.view, list.trap);
        const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
        // In the URI list every byte that needs escaping is percent-encoded, valid UTF-8 included,
        // and the line ends in CR LF.
        QCOMPARE(copied->data(u"text/uri-list"_s), "file:///d/%FF%20%C3%A9.txt\r\n"_ba);
        // In the plain text the bad byte shows as a backslash escape, while the valid bytes show
        // as the character é.
        QCOMPARE(copied->text(), u"/d/\\xFF é.txt"_s);
        QCOMPARE(list.desktop.calls.size(), 0);
    }

    void openContainingFolderOfANameThatIsNotUtf8() {
#ifdef _WIN32
        QSKIP("a name on Windows is UTF-16 text, whose bytes are always valid UTF-8");
#endif
        // The selected path has a "." segment between its folder and its file name, and its names
        // are raw bytes.
        ListFixture list({u"/elsewhere/a.txt"_s, PathFromNativeBytes("/d/\xFE/./\xFF.txt")}, 1);
        OpenContainingFolder(*list.view, list.desktop, list.trap);
        const QList<DesktopCall> opened = list.desktop.callsOf(DesktopCall::Kind::OpenFolder);
        QCOMPARE(opened.size(), 1);
        // The comparison is made on native bytes: the folder keeps its raw byte and the "."
        // segment and file name are gone.
        QCOMPARE(NativePathBytes(opened.first().text), std::string("/d/\xFE"));
    }

    void rightClickSelectsWithoutReordering() {
        ListFixture list({u"a"_s, u"b"_s, u"c"_s}, 0);
        auto* remove = new QAction(u"Remove"_s, &list.window);
        QObject::connect(remove, &QAction::triggered, &list.window,
                         [&] { RemoveSelected(*list.view, list.trap); });
        auto* menu = new ListContextMenu(*list.view, {remove});

        // A right-click moves the selection to the clicked row, here from a to c.
        QTest::mousePress(list.view->viewport(), Qt::RightButton, {}, list.centreOf(2));
        QCOMPARE(list.selectedPath(), u"c"_s);
        // A left-button press would drag the entry along with this move.
        QMouseEvent move(QEvent::MouseMove, list.centreOf(0),
                         list.view->viewport()->mapToGlobal(list.centreOf(0)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        // The move carries no pressed button, so the order must stay a, b, c with no drag.
        QCoreApplication::sendEvent(list.view->viewport(), &move);
        QCOMPARE(list.paths(), (QStringList{u"a"_s, u"b"_s, u"c"_s}));

        QContextMenuEvent request(QContextMenuEvent::Mouse, list.centreOf(2),
                                  list.view->viewport()->mapToGlobal(list.centreOf(2)));
        // The context-menu event is sent straight to the viewport, the way a right-click would
        // deliver it.
        QCoreApplication::sendEvent(list.view->viewport(), &request);
        QVERIFY(menu->menu().isVisible());
        // The menu shows exactly the actions it was given.
        QCOMPARE(menu->menu().actions(), QList<QAction*>{remove});
        remove->trigger();
        menu->menu().close();
        // Remove acts on c, the row the right-click selected.
        QCOMPARE(list.paths(), (QStringList{u"a"_s, u"b"_s}));
    }
};

// Uses a full application, since the tests need widgets, mouse events and the clipboard.
QTEST_MAIN(ListCommandsTest)
#include "list_commands_test.moc"
