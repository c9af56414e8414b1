/*
 * Tests FileListView, the list widget over FileListModel, along with the move-up, move-down and
 * clear commands that act on it. ListFixture shows a window with a line edit above the view and
 * gives the line edit focus first; mouse helpers send press, move and release events to the view's
 * viewport. FakeBusyState's flag stands for a running job, and the tests expect it to block
 * removal, commands and drag reordering. Commands run under a RecordingTrap over a FakeDesktop,
 * which records the numbered steps each command reaches and can skip one. Further tests cover drag
 * exchanges, edge scrolling, entering by keyboard, keeping the current entry in sight and the
 * tooltip's text.
 */
#include <QAbstractItemModelTester>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

#include "filelist/list_commands.h"
#include "support/fake_busy_state.h"
#include "support/fake_desktop.h"
#include "support/recording_trap.h"

using namespace brindlewick::testing;
using namespace Qt::StringLiterals;
using namespace brindlewick::filelist;
using brindlewick::testing::FakeBusyState;
using brindlewick::testing::FakeDesktop;
using brindlewick::testing::RecordingTrap;

namespace {

// A list in a small window beside a text box that holds the focus at first.
struct ListFixture {
    // The title and a 300-pixel column are set before entries go in. The window is shown so
    // visualRect and focus behave as on screen, and focus ends on the line edit so tests can tab
    // into the list.
    explicit ListFixture(const QStringList& entries) {
        auto* layout = new QVBoxLayout(&window);
        other = new QLineEdit(&window);
        view = new FileListView(&model, busy, &window);
        layout->addWidget(other);
        layout->addWidget(view);
        model.setColumnTitle(u"File(s)"_s);
        view->setColumnWidth(0, 300);
        model.append(entries);
        window.resize(400, 300);
        window.show();
        other->setFocus();
    }

    QStringList paths() const {
        QStringList result;
        for (int row = 0; row < model.count(); ++row) {
            result << model.pathAt(row);
        }
        return result;
    }
    // The centre of a row's visual rect, in viewport coordinates as the mouse helpers expect.
    QPoint centreOf(int row) const { return view->visualRect(model.index(row)).center(); }
    // A point 10 pixels below the last entry's bottom-left corner, over empty space when the
    // entries do not fill the viewport. It needs at least one entry.
    QPoint belowLastEntry() const {
        return view->visualRect(model.index(model.count() - 1)).bottomLeft() + QPoint(5, 10);
    }
    void press(const QPoint& at) { QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at); }
    void release(const QPoint& at) {
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
    }
    // Sent directly with the held buttons given. With Qt::LeftButton a move counts as a drag; with
    // Qt::NoButton it is a plain hover.
    void moveTo(const QPoint& at, Qt::MouseButtons buttons = Qt::LeftButton) {
        QMouseEvent move(QEvent::MouseMove, at, view->viewport()->mapToGlobal(at), Qt::NoButton,
                         buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &move);
    }

    // window is declared after busy and model, so it is destroyed first and takes the view with it
    // before the model and busy state the view uses are gone.
    FakeBusyState busy;
    FileListModel model;
    // Watches every change the view or a command makes to the model.
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
    QWidget window;
    QLineEdit* other = nullptr;
    FileListView* view = nullptr;
};

enum class Command { MoveUp, MoveDown, Clear };

// Runs one list command from list_commands.h on the view under the given trap.
void Run(Command command, FileListView& view, RecordingTrap& trap) {
    switch (command) {
        case Command::MoveUp:
            return MoveUp(view, trap);
        case Command::MoveDown:
            return MoveDown(view, trap);
        case Command::Clear:
            return ClearList(view, trap);
    }
}

// The user actions tried against the selected entry.
enum class Removal { DeleteKey, BackspaceKey, LetterKey, DoubleClick, DoubleClickBelow };

// How focus reaches the list: by Tab, by Shift+Tab, or as a mouse click would give it.
enum class Entry { Tab, Backtab, Mouse };

QStringList ManyEntries(int count) {
    QStringList entries;
    for (int i = 0; i < count; ++i) {
        entries << u"C:\\f%1.txt"_s.arg(i);
    }
    return entries;
}

// Markers for points outside the list's viewport, in row lists.
constexpr int kAboveTheList = -2;
// Both markers differ from -1, which mouseDrag uses for the empty space below the last entry and
// other tables use for "none".
constexpr int kBelowTheList = -3;

}  // namespace

// Registered so these enums can travel as QFETCH test data.
Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(Removal)
Q_DECLARE_METATYPE(Entry)

class FileListViewTest : public QObject {
    Q_OBJECT
private slots:
    // Only Delete and double-click remove the selected entry. A double-click on empty space below
    // the entries still removes the selected one. Backspace and letters do nothing, and a busy
    // list ignores both removals.
    void removal_data() {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("selected");
        QTest::addColumn<Removal>("action");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<QStringList>("expected");
        const QStringList abc{u"a"_s, u"b"_s, u"c"_s};
        QTest::newRow("delete middle")
            << abc << 1 << Removal::DeleteKey << false << QStringList{u"a"_s, u"c"_s};
        QTest::newRow("delete last")
            << abc << 2 << Removal::DeleteKey << false << QStringList{u"a"_s, u"b"_s};
        QTest::newRow("delete nothing selected") << abc << -1 << Removal::DeleteKey << false << abc;
        QTest::newRow("delete empty list")
            << QStringList{} << -1 << Removal::DeleteKey << false << QStringList{};
        QTest::newRow("delete while busy") << abc << 1 << Removal::DeleteKey << true << abc;
        QTest::newRow("backspace does nothing")
            << abc << 1 << Removal::BackspaceKey << false << abc;
        QTest::newRow("letter does nothing") << abc << 1 << Removal::LetterKey << false << abc;
        QTest::newRow("double-click first")
            << abc << 0 << Removal::DoubleClick << false << QStringList{u"b"_s, u"c"_s};
        QTest::newRow("double-click only entry")
            << QStringList{u"a"_s} << 0 << Removal::DoubleClick << false << QStringList{};
        QTest::newRow("double-click below the entries")
            << abc << 1 << Removal::DoubleClickBelow << false << QStringList{u"a"_s, u"c"_s};
        QTest::newRow("double-click while busy") << abc << 2 << Removal::DoubleClick << true << abc;
    }
    void removal() {
        QFETCH(QStringList, entries);
        QFETCH(int, selected);
        QFETCH(Removal, action);
        QFETCH(bool, busy);
        QFETCH(QStringList, expected);
        ListFixture list(entries);
        // A negative selection means nothing is selected.
        if (selected >= 0) {
            list.view->selectRow(selected);
        }
        // Busy is set after selecting, so it blocks only the action under test.
        list.busy.setBusy(busy);
        switch (action) {
            case Removal::DeleteKey:
                QTest::keyClick(list.view, Qt::Key_Delete);
                break;
            case Removal::BackspaceKey:
                QTest::keyClick(list.view, Qt::Key_Backspace);
                break;
            case Removal::LetterKey:
                QTest::keyClick(list.view, Qt::Key_D);
                break;
            case Removal::DoubleClick:
                QTest::mouseDClick(list.view->viewport(), Qt::LeftButton, {},
                                   list.centreOf(selected));
                break;
            case Removal::DoubleClickBelow:
                QTest::mouseDClick(list.view->viewport(), Qt::LeftButton, {},
                                   list.belowLastEntry());
                break;
        }
        QCOMPARE(list.paths(), expected);
    }

    // A move swaps the selected entry with its neighbour and keeps it selected. With nothing
    // selected, or at the list's edge, nothing moves, but focus still goes to the list. An empty
    // list, a busy list and clear leave focus on the line edit, and clear empties the list and
    // drops the selection.
    void commands_data() {
        QTest::addColumn<Command>("command");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("expectedSelected");
        QTest::addColumn<bool>("listHasFocus");
        const QStringList abc{u"a"_s, u"b"_s, u"c"_s};
        QTest::newRow("up middle") << Command::MoveUp << abc << 1 << false
                                   << QStringList{u"b"_s, u"a"_s, u"c"_s} << 0 << true;
        QTest::newRow("up last") << Command::MoveUp << abc << 2 << false
                                 << QStringList{u"a"_s, u"c"_s, u"b"_s} << 1 << true;
        QTest::newRow("up first") << Command::MoveUp << abc << 0 << false << abc << 0 << true;
        QTest::newRow("up nothing selected")
            << Command::MoveUp << abc << -1 << false << abc << -1 << true;
        QTest::newRow("up empty list")
            << Command::MoveUp << QStringList{} << -1 << false << QStringList{} << -1 << false;
        QTest::newRow("up while busy") << Command::MoveUp << abc << 1 << true << abc << 1 << false;
        // Moves go by position, not path: moving row 2 up swaps rows 1 and 2 and leaves the first
        // "x" alone.
        QTest::newRow("up duplicate by position")
            << Command::MoveUp << QStringList{u"x"_s, u"a"_s, u"x"_s} << 2 << false
            << QStringList{u"x"_s, u"x"_s, u"a"_s} << 1 << true;
        QTest::newRow("down first") << Command::MoveDown << abc << 0 << false
                                    << QStringList{u"b"_s, u"a"_s, u"c"_s} << 1 << true;
        QTest::newRow("down second-to-last") << Command::MoveDown << abc << 1 << false
                                             << QStringList{u"a"_s, u"c"_s, u"b"_s} << 2 << true;
        QTest::newRow("down last") << Command::MoveDown << abc << 2 << false << abc << 2 << true;
        QTest::newRow("down nothing selected")
            << Command::MoveDown << abc << -1 << false << abc << -1 << true;
        QTest::newRow("down empty list")
            << Command::MoveDown << QStringList{} << -1 << false << QStringList{} << -1 << false;
        QTest::newRow("down while busy")
            << Command::MoveDown << abc << 0 << true << abc << 0 << false;
        QTest::newRow("down duplicate by position")
            << Command::MoveDown << QStringList{u"x"_s, u"a"_s, u"x"_s} << 0 << false
            << QStringList{u"a"_s, u"x"_s, u"x"_s} << 1 << true;
        QTest::newRow("clear") << Command::Clear << abc << 1 << false << QStringList{} << -1
                               << false;
        QTest::newRow("clear empty list")
            << Command::Clear << QStringList{} << -1 << false << QStringList{} << -1 << false;
        QTest::newRow("clear while busy")
            << Command::Clear << abc << 1 << true << abc << 1 << false;
    }
    void commands() {
        QFETCH(Command, command);
        QFETCH(QStringList, entries);
        QFETCH(int, selected);
        QFETCH(bool, busy);
        QFETCH(QStringList, expected);
        QFETCH(int, expectedSelected);
        QFETCH(bool, listHasFocus);
        ListFixture list(entries);
        if (selected >= 0) {
            list.view->selectRow(selected);
        }
        // Focus goes back to the line edit after selecting, so the focus check shows only what the
        // command did.
        list.other->setFocus();
        list.busy.setBusy(busy);
        FakeDesktop desktop;
        RecordingTrap trap(desktop);
        Run(command, *list.view, trap);
        QCOMPARE(list.paths(), expected);
        QCOMPARE(list.view->selectedRow(), expectedSelected);
        QCOMPARE(list.window.focusWidget() == list.view, listHasFocus);
    }

    // The trap records each numbered step a command reaches. A move that can go ahead passes nine
    // steps. One at an edge passes the first four and then 118. A busy list, and clear, record
    // only 100.
    void stepNumbers_data() {
        QTest::addColumn<Command>("command");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<QList<int>>("steps");
        const QList<int> allSteps{100, 102, 104, 106, 108, 110, 112, 114, 116};
        QTest::newRow("up") << Command::MoveUp << 1 << false << allSteps;
        QTest::newRow("down") << Command::MoveDown << 1 << false << allSteps;
        QTest::newRow("up at the top")
            << Command::MoveUp << 0 << false << QList<int>{100, 102, 104, 106, 118};
        QTest::newRow("down at the end")
            << Command::MoveDown << 2 << false << QList<int>{100, 102, 104, 106, 118};
        QTest::newRow("up while busy") << Command::MoveUp << 1 << true << QList<int>{100};
        QTest::newRow("clear") << Command::Clear << 1 << false << QList<int>{100};
    }
    void stepNumbers() {
        QFETCH(Command, command);
        QFETCH(int, selected);
        QFETCH(bool, busy);
        QFETCH(QList<int>, steps);
        ListFixture list({u"a"_s, u"b"_s, u"c"_s});
        list.view->selectRow(selected);
        list.busy.setBusy(busy);
        FakeDesktop desktop;
        RecordingTrap trap(desktop);
        Run(command, *list.view, trap);
        QCOMPARE(trap.ran, steps);
    }

    // trap.skipped names the one step the trap swallows. The steps after it still run, so the list
    // ends one entry shorter than it began.
    void failingStepIsSkippedAndTheRestRuns() {
        ListFixture list({u"a"_s, u"b"_s, u"c"_s});
        list.view->selectRow(1);
        // A trap that swallows the insertion: the old entry is still removed.
        FakeDesktop desktop;
        RecordingTrap trap(desktop);
        trap.skipped = 108;
        MoveUp(*list.view, trap);
        QCOMPARE(list.paths(), (QStringList{u"a"_s, u"b"_s}));
    }

    // Dragging onto an entry exchanges the dragged entry with it, and the dragged entry follows
    // the pointer. "Onto the third" swaps a and c directly. "One place at a time" walks a to the
    // end past b, c and d. "There and back" puts b at row 3 and then back at row 1. Entries with
    // equal paths are not exchanged.
    void mouseDrag_data() {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("pressRow");
        QTest::addColumn<QList<int>>("moveRows");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("expectedSelected");
        const QStringList abcd{u"a"_s, u"b"_s, u"c"_s, u"d"_s};
        // Marks the empty space below the last entry in the row lists.
        constexpr int kBelowLast = -1;
        QTest::newRow("onto the third")
            << abcd << 0 << QList<int>{2} << QStringList{u"c"_s, u"b"_s, u"a"_s, u"d"_s} << 2;
        QTest::newRow("one place at a time")
            << abcd << 0 << QList<int>{1, 2, 3} << QStringList{u"b"_s, u"c"_s, u"d"_s, u"a"_s} << 3;
        QTest::newRow("there and back")
            << abcd << 1 << QList<int>{3, 1} << QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s} << 1;
        QTest::newRow("upwards") << abcd << 3 << QList<int>{0}
                                 << QStringList{u"d"_s, u"b"_s, u"c"_s, u"a"_s} << 0;
        QTest::newRow("empty space") << abcd << 0 << QList<int>{kBelowLast} << abcd << 0;
        QTest::newRow("same path") << QStringList{u"x"_s, u"x"_s, u"b"_s} << 0 << QList<int>{1}
                                   << QStringList{u"x"_s, u"x"_s, u"b"_s} << 0;
        // The view itself selects the entry the button is released over.
        QTest::newRow("press on empty space")
            << abcd << kBelowLast << QList<int>{0, 2} << abcd << 2;
    }
    void mouseDrag() {
        QFETCH(QStringList, entries);
        QFETCH(int, pressRow);
        QFETCH(QList<int>, moveRows);
        QFETCH(QStringList, expected);
        QFETCH(int, expectedSelected);
        ListFixture list(entries);
        // Negative rows map to the empty space below the entries.
        const auto at = [&](int row) {
            return row < 0 ? list.belowLastEntry() : list.centreOf(row);
        };
        list.press(at(pressRow));
        for (int row : moveRows) {
            list.moveTo(at(row));
        }
        // The button is released where the last move ended.
        list.release(at(moveRows.last()));
        QCOMPARE(list.paths(), expected);
        QCOMPARE(list.view->selectedRow(), expectedSelected);
    }

    // A run reads the list as it stood; a drag meanwhile must not reorder it.
    void mouseDragWhileBusyMovesNothing() {
        // While busy, pressing and moving over entries exchanges nothing.
        const QStringList abc{u"a"_s, u"b"_s, u"c"_s};
        ListFixture list(abc);
        list.busy.setBusy(true);
        list.press(list.centreOf(0));
        list.moveTo(list.centreOf(1));
        list.moveTo(list.centreOf(2));
        list.release(list.centreOf(2));
        QCOMPARE(list.paths(), abc);
    }

    // WA_SetCursor is set while the viewport carries its own cursor: from the press until the
    // release.
    void dragCursorShowsFromPressToRelease() {
        ListFixture list({u"a"_s, u"b"_s});
        list.press(list.centreOf(0));
        QVERIFY(list.view->viewport()->testAttribute(Qt::WA_SetCursor));
        list.release(list.centreOf(0));
        QVERIFY(!list.view->viewport()->testAttribute(Qt::WA_SetCursor));
        // Moving over entries after the release exchanges nothing.
        list.moveTo(list.centreOf(1), Qt::NoButton);
        QCOMPARE(list.paths(), (QStringList{u"a"_s, u"b"_s}));
    }

    // A press on empty space keeps "a" as the dragged entry from the earlier press, so moving to
    // row 2 swaps a and c.
    void releaseKeepsTheDraggedEntryForAPressOnEmptySpace() {
        ListFixture list({u"a"_s, u"b"_s, u"c"_s, u"d"_s});
        list.press(list.centreOf(0));
        list.release(list.centreOf(0));
        list.press(list.belowLastEntry());
        list.moveTo(list.centreOf(2));
        QCOMPARE(list.paths(), (QStringList{u"c"_s, u"b"_s, u"a"_s, u"d"_s}));
    }

    // Once the dragged entry's row is removed, the view must no longer exchange anything for that
    // drag.
    void removedDragEntryExchangesNothing() {
        ListFixture list({u"a"_s, u"b"_s, u"c"_s});
        list.press(list.centreOf(2));
        list.model.removeAt(2);
        list.moveTo(list.centreOf(0));
        QCOMPARE(list.paths(), (QStringList{u"a"_s, u"b"_s}));
    }

    // While the column fits, there is no sideways range. Tripling the column's width past the
    // viewport gives one.
    void wideColumnScrollsSideways() {
        ListFixture list({u"C:\\a.txt"_s});
        QCOMPARE(list.view->horizontalScrollBar()->maximum(), 0);
        list.view->setColumnWidth(0, 3 * list.view->viewport()->width());
        QCoreApplication::processEvents();  // the view lays out the wider column
        QVERIFY(list.view->horizontalScrollBar()->maximum() > 0);
    }

    // pointerHeight is a fraction of the viewport's height. Near the bottom the view scrolls down,
    // and near the top it scrolls up, which is why that case starts at 50. At 0.7 it stays put.
    void dragScrollsNearTheViewportEdges_data() {
        QTest::addColumn<int>("startValue");
        QTest::addColumn<qreal>("pointerHeight");
        QTest::addColumn<int>("direction");
        constexpr int kTop = 0;
        constexpr int kMiddle = 50;
        QTest::newRow("bottom edge scrolls down") << kTop << 0.99 << +1;
        QTest::newRow("top edge scrolls up") << kMiddle << 0.01 << -1;
        QTest::newRow("inside stays put") << kMiddle << 0.7 << 0;
    }
    void dragScrollsNearTheViewportEdges() {
        QFETCH(int, startValue);
        QFETCH(qreal, pointerHeight);
        QFETCH(int, direction);
        QStringList entries;
        // A hundred entries leave room to scroll both ways from 50.
        for (int i = 0; i < 100; ++i) {
            entries << u"C:\\f%1.txt"_s.arg(i);
        }
        ListFixture list(entries);
        QScrollBar* bar = list.view->verticalScrollBar();
        bar->setValue(startValue);
        const QRect area = list.view->viewport()->rect();
        // The press at the centre picks the entry to drag.
        list.press(area.center());
        list.moveTo({area.center().x(), qRound(area.height() * pointerHeight)});
        QCOMPARE(bar->value() > startValue, direction > 0);
        QCOMPARE(bar->value() < startValue, direction < 0);
        // Each case also exchanges the dragged entry with the one under the pointer, so the order
        // changes even when nothing scrolls.
        QVERIFY(list.paths() != entries);
    }

    // Coming in by the keyboard selects an entry, so Delete works at once.
    void tabbingInSelectsTheCurrentEntry_data() {
        // entries is a count passed to ManyEntries. removed is the row expected to be selected on
        // entry, and so to be removed by Delete.
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("selected");  // -1: none
        QTest::addColumn<int>("current");   // -1: none
        QTest::addColumn<Entry>("entry");
        QTest::addColumn<int>("removed");  // -1: none
        QTest::newRow("tab, nothing current") << 3 << -1 << -1 << Entry::Tab << 0;
        QTest::newRow("backtab, nothing current") << 3 << -1 << -1 << Entry::Backtab << 0;
        QTest::newRow("tab, current not selected") << 3 << -1 << 2 << Entry::Tab << 2;
        QTest::newRow("tab keeps the selection") << 3 << 1 << 1 << Entry::Tab << 1;
        // With 200 entries, row 150 is out of sight at first; it must be selected and scrolled
        // into view.
        QTest::newRow("tab, current far below") << 200 << -1 << 150 << Entry::Tab << 150;
        QTest::newRow("tab into an empty list") << 0 << -1 << -1 << Entry::Tab << -1;
        // Focus given as a click would give it selects nothing, so Delete removes nothing.
        QTest::newRow("a click selects only what it hits") << 3 << -1 << -1 << Entry::Mouse << -1;
    }
    void tabbingInSelectsTheCurrentEntry() {
        QFETCH(int, entries);
        QFETCH(int, selected);
        QFETCH(int, current);
        QFETCH(Entry, entry);
        QFETCH(int, removed);
        ListFixture list(ManyEntries(entries));
        // Tab moves focus only in an active window, so the test waits for activation first.
        QVERIFY(QTest::qWaitForWindowActive(&list.window));
        if (selected >= 0) {
            list.view->selectRow(selected);
        }
        // The current row is set without selecting it, using NoUpdate.
        if (current >= 0 && current != selected) {
            list.view->selectionModel()->setCurrentIndex(list.model.index(current),
                                                         QItemSelectionModel::NoUpdate);
        }
        list.other->setFocus();
        switch (entry) {
            case Entry::Tab:
                QTest::keyClick(list.other, Qt::Key_Tab);
                break;
            case Entry::Backtab:
                QTest::keyClick(list.other, Qt::Key_Backtab, Qt::ShiftModifier);
                break;
            case Entry::Mouse:
                // Stands for a click's focus without selecting any row.
                list.view->setFocus(Qt::MouseFocusReason);
                break;
        }
        QVERIFY(list.view->hasFocus());
        QCOMPARE(list.view->selectedRow(), removed);
        // The selected entry must lie wholly inside the viewport.
        if (removed >= 0) {
            QVERIFY(list.view->viewport()->rect().contains(
                list.view->visualRect(list.model.index(removed))));
        }
        QStringList expected = ManyEntries(entries);
        if (removed >= 0) {
            expected.removeAt(removed);
        }
        QTest::keyClick(list.view, Qt::Key_Delete);
        QCOMPARE(list.paths(), expected);
    }

    void keyboardKeepsTheCurrentEntryInSight_data();
    void keyboardKeepsTheCurrentEntryInSight();
    void dragOutsideTheList_data();
    void dragOutsideTheList();
    void edgeScrollingMovesOneRowAtATime();
    void toolTipWrapsWithTheSameWords();
};

// The keys take the current row away from its start: downwards from row 0 with the list at the
// top, or upwards from row 29.
void FileListViewTest::keyboardKeepsTheCurrentEntryInSight_data() {
    QTest::addColumn<int>("startRow");
    QTest::addColumn<bool>("scrolledToTheEnd");
    QTest::addColumn<QList<Qt::Key>>("keys");
    QTest::newRow("down past the last visible entry")
        << 0 << false << QList<Qt::Key>(20, Qt::Key_Down);
    QTest::newRow("page down twice")
        << 0 << false << QList<Qt::Key>{Qt::Key_PageDown, Qt::Key_PageDown};
    QTest::newRow("end") << 0 << false << QList<Qt::Key>{Qt::Key_End};
    // Row 29 is selected while the list shows the top, so the row is out of sight. Up must still
    // bring row 28 into view.
    QTest::newRow("up from an entry out of sight") << 29 << false << QList<Qt::Key>{Qt::Key_Up};
    QTest::newRow("home") << 29 << true << QList<Qt::Key>{Qt::Key_Home};
    QTest::newRow("page up twice") << 29 << true << QList<Qt::Key>{Qt::Key_PageUp, Qt::Key_PageUp};
}

void FileListViewTest::keyboardKeepsTheCurrentEntryInSight() {
    QFETCH(int, startRow);
    QFETCH(bool, scrolledToTheEnd);
    QFETCH(QList<Qt::Key>, keys);
    ListFixture list(ManyEntries(30));
    // Scrolled sideways through a column wider than the list.
    list.view->setColumnWidth(0, 3 * list.view->viewport()->width());
    QCoreApplication::processEvents();  // the view lays out the wider column
    QScrollBar* sideways = list.view->horizontalScrollBar();
    // Scrolled halfway sideways, so the test can check that keyboard moves leave the horizontal
    // position alone.
    sideways->setValue(sideways->maximum() / 2);
    QVERIFY(sideways->value() > 0);
    const int sidewaysBefore = sideways->value();
    list.view->selectRow(startRow);
    QScrollBar* bar = list.view->verticalScrollBar();
    // Sets the starting vertical position the table asks for.
    bar->setValue(scrolledToTheEnd ? bar->maximum() : 0);
    for (Qt::Key key : keys) {
        QTest::keyClick(list.view, key);
    }
    const QModelIndex current = list.view->currentIndex();
    // Every row of the table must move the current entry off its starting row.
    QVERIFY(current.row() != startRow);
    const QRect rows = list.view->viewport()->rect();
    const QRect entry = list.view->visualRect(current);
    // The whole row, top and bottom, must sit inside the viewport.
    QVERIFY2(entry.top() >= rows.top() && entry.bottom() <= rows.bottom(),
             qPrintable(u"row %1 is out of sight"_s.arg(current.row())));
    QCOMPARE(sideways->value(), sidewaysBefore);
    // So Delete removes the entry the user sees selected.
    const QString seen = list.model.pathAt(current.row());
    QTest::keyClick(list.view, Qt::Key_Delete);
    QVERIFY(!list.model.IsInList(seen));
}

// Above or below the viewport lie entries the user cannot see; the pointer
// there is over no entry, and releasing it there keeps the dragged entry selected.
void FileListViewTest::dragOutsideTheList_data() {
    // topRow is the vertical scroll value. The check that indexAt(1,1) is that row shows the bar
    // counts whole rows.
    QTest::addColumn<int>("topRow");
    QTest::addColumn<bool>("pressedWasSelected");
    QTest::addColumn<int>("pressRow");
    QTest::addColumn<QList<int>>("moveRows");
    QTest::addColumn<int>("exchangedWith");
    // A pointer 60 pixels outside the viewport is over no entry, so nothing is exchanged there. In
    // "dragged one up", row 12 first swaps with 11, and the dragged entry stays at 11 once the
    // pointer leaves.
    QTest::newRow("60 px below") << 0 << false << 0 << QList<int>{kBelowTheList} << -1;
    QTest::newRow("60 px above") << 10 << false << 10 << QList<int>{kAboveTheList} << -1;
    QTest::newRow("selected entry, released below")
        << 0 << true << 0 << QList<int>{kBelowTheList} << -1;
    QTest::newRow("selected entry, released above")
        << 10 << true << 10 << QList<int>{kAboveTheList} << -1;
    QTest::newRow("dragged one down, released below")
        << 0 << true << 0 << QList<int>{1, kBelowTheList} << 1;
    QTest::newRow("dragged one up, released above")
        << 10 << true << 12 << QList<int>{11, kAboveTheList} << 11;
}

void FileListViewTest::dragOutsideTheList() {
    QFETCH(int, topRow);
    QFETCH(bool, pressedWasSelected);
    QFETCH(int, pressRow);
    QFETCH(QList<int>, moveRows);
    QFETCH(int, exchangedWith);
    const QStringList entries = ManyEntries(30);
    ListFixture list(entries);
    QScrollBar* bar = list.view->verticalScrollBar();
    bar->setValue(topRow);
    QCOMPARE(list.view->indexAt({1, 1}).row(), topRow);
    if (pressedWasSelected) {
        list.view->selectRow(pressRow);
    }
    const auto at = [&](int row) {
        const QRect area = list.view->viewport()->rect();
        switch (row) {
            case kAboveTheList:
                return QPoint(area.center().x(), area.top() - 60);
            case kBelowTheList:
                return QPoint(area.center().x(), area.bottom() + 60);
            default:
                return list.centreOf(row);
        }
    };
    list.press(at(pressRow));
    for (int row : moveRows) {
        list.moveTo(at(row));
    }
    list.release(at(moveRows.last()));

    QStringList expected = entries;
    // Where the dragged entry ended up. When nothing moved, swapping pressRow with itself changes
    // nothing.
    const int draggedTo = exchangedWith < 0 ? pressRow : exchangedWith;
    expected.swapItemsAt(pressRow, draggedTo);
    QCOMPARE(list.paths(), expected);
    QCOMPARE(list.view->selectedRow(), draggedTo);
    // Leaving the viewport by 60 pixels must not scroll, unlike the edge zone inside it.
    QCOMPARE(bar->value(), topRow);
}

// With the last row partly in sight, every step at the bottom edge must bring
// exactly the next entry under the pointer, so the dragged entry passes each
// one in turn and the others keep their order.
void FileListViewTest::edgeScrollingMovesOneRowAtATime() {
    // With row height h and viewport height V, cut is V mod h. Adding 2h/3 − cut leaves a
    // remainder of 2h/3. For example, h = 20 and V = 270 give cut 10; adding 13 − 10 = 3 makes
    // 273, and 273 mod 20 = 13.
    const QStringList entries = ManyEntries(30);
    ListFixture list(entries);
    const int rowHeight = list.view->visualRect(list.model.index(0)).height();
    const int cut = list.view->viewport()->height() % rowHeight;
    list.view->setFixedHeight(list.view->height() + 2 * rowHeight / 3 - cut);
    // Applies the new fixed height now, so the viewport's height is read after the resize.
    list.window.layout()->activate();
    const int height = list.view->viewport()->height();
    QCOMPARE(height % rowHeight, 2 * rowHeight / 3);
    // In the example, 273 / 20 = 13: rows 0 to 12 are fully visible and row 13 only partly.
    const int partRow = height / rowHeight;  // the row only partly in sight

    list.press(list.centreOf(0));
    // Drags row 0 down through every fully visible row, one at a time, without scrolling.
    for (int row = 1; row < partRow; ++row) {
        list.moveTo(list.centreOf(row));
    }
    QCOMPARE(list.view->verticalScrollBar()->value(), 0);
    constexpr int kEdgeSteps = 5;
    // Two pixels above the viewport's bottom, inside the edge zone.
    const QPoint edge(list.view->viewport()->rect().center().x(), height - 2);
    for (int step = 0; step < kEdgeSteps; ++step) {
        list.moveTo(edge);
    }

    // The first edge step reaches partRow, and each later one scrolls a row and takes the next
    // entry. In the example the dragged entry ends at row 13 + 5 − 1 = 17, with row 5 at the top.
    const int draggedTo = partRow + kEdgeSteps - 1;
    QStringList expected = entries;
    // Moving rather than swapping: every entry passed shifts up one place and keeps its order.
    expected.move(0, draggedTo);
    QCOMPARE(list.paths(), expected);
    QCOMPARE(list.view->selectedRow(), draggedTo);
    QCOMPARE(list.view->indexAt({1, 1}).row(), kEdgeSteps);
}

void FileListViewTest::toolTipWrapsWithTheSameWords() {
    ListFixture list({u"a"_s});
    const QPoint at = list.centreOf(0);
    // A tooltip help event at row 0's centre, as hovering there would send.
    QHelpEvent help(QEvent::ToolTip, at, list.view->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(list.view->viewport(), &help);
    QLabel* tip = nullptr;
    // Qt shows its tooltip in a top-level label named "qtooltip_label"; the visible one is the tip
    // just shown.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == u"qtooltip_label"_s && widget->isVisible()) {
            tip = qobject_cast<QLabel*>(widget);
        }
    }
    QVERIFY(tip);
    const QString words = list.view->toolTip();
    // The tip's rich text, read back as plain text, must equal the view's toolTip words exactly,
    // so wrapping neither adds nor drops any.
    QCOMPARE(QTextDocumentFragment::fromHtml(tip->text()).toPlainText(), words);
    // A tip narrower than its words laid out on one line shows that it wraps.
    QVERIFY2(tip->width() < QFontMetrics(tip->font()).horizontalAdvance(words),
             "the tip is one long line");
    // Hides the tip so it does not linger into later tests.
    QToolTip::hideText();
}

// The widgets are shown, so a full application is needed.
QTEST_MAIN(FileListViewTest)
#include "file_list_view_test.moc"
