#include <QAbstractButton>
#include <QLineEdit>
#include <QMimeData>
#include <QtTest>

#include <functional>

#include "filelist/file_drop.h"
#include "support/qt_files.h"
#include "window_fixture.h"

using namespace brindlewick::testing;
using namespace Qt::StringLiterals;
using namespace brindlewick::window;
using brindlewick::filelist::FileDropFilter;
using brindlewick::platform::MessageAnswer;

namespace {

QString Native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

const QKeySequence kUndo(Qt::CTRL | Qt::Key_Z);
const QKeySequence kRedo(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);

// A shown, started window with a sample file, a tree of three folders and four
// entries (one repeated), the third selected.
struct UndoWindow {
    UndoWindow() {
        MakeFile(window.folder.filePath(u"Samples/s1.txt"_s));
        MakeFile(window.folder.filePath(u"Samples/s2.txt"_s));
        MakeFile(tree(u"a.txt"_s));
        MakeFile(tree(u"s/b.txt"_s));
        MakeFile(tree(u"s/t/c.txt"_s));
        MakeFile(tree(u"s/t/d.txt"_s));
        form.Form_Load();
        form.fileList().append(entries);
        form.listView().selectRow(2);
    }
    QString tree(const QString& name = {}) const {
        return Native(window.folder.filePath(u"tree/"_s + name));
    }
    void click(int button) {
        form.findChild<QAbstractButton*>(u"PushButton%1"_s.arg(button))->click();
    }
    void menu(const QString& item) { MenuItem(form, u"Edit"_s, item)->trigger(); }
    // Typed where the user works: in the list.
    void type(const QKeySequence& keys) {
        form.listView().setFocus();
        QTest::keySequence(&form.listView(), keys);
    }
    QPoint centreOf(int row) const {
        return form.listView().visualRect(form.fileList().index(row)).center();
    }
    QWidget* viewport() const { return form.listView().viewport(); }
    // Straight to the viewport's drop filter, as a real drag would deliver it.
    void drop(const QStringList& paths) {
        QMimeData* data = FileDragData(paths);
        QDropEvent event(QPointF(viewport()->rect().center()), Qt::CopyAction, data, Qt::LeftButton,
                         {});
        QObject& filter = *viewport()->findChild<FileDropFilter*>();
        filter.eventFilter(viewport(), &event);
        delete data;
        // The window walks the drop once the drop itself has finished.
        QCoreApplication::sendPostedEvents();
    }
    void dragFirstToLast() {
        QTest::mousePress(viewport(), Qt::LeftButton, {}, centreOf(0));
        for (int row = 1; row < form.fileList().count(); ++row) {
            const QPoint at = centreOf(row);
            QMouseEvent move(QEvent::MouseMove, at, viewport()->mapToGlobal(at), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(viewport(), &move);
        }
        QTest::mouseRelease(viewport(), Qt::LeftButton, {}, centreOf(form.fileList().count() - 1));
    }

    const QStringList entries{Native(u"/d/b10"_s), Native(u"/d/a"_s), Native(u"/d/b2"_s),
                              Native(u"/d/a"_s)};
    WindowFixture window;
    Form1& form = window.form;
    FakeDesktop& desktop = window.desktop;
};

using Change = std::function<void(UndoWindow&)>;

}  // namespace

Q_DECLARE_METATYPE(Change)

class ListUndoTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QGuiApplication::setQuitOnLastWindowClosed(false); }

    // Each change, made through the window's own widgets, is one step: one
    // Ctrl+Z brings back the list before it, Ctrl+Shift+Z the list after it,
    // and the two alternate as often as asked.
    void everyListChangeUndoesAndRedoesAsOneStep_data() {
        QTest::addColumn<Change>("change");
        QTest::addColumn<int>("countAfter");
        QTest::newRow("add files") << Change([](UndoWindow& w) {
            w.desktop.answerFiles({u"/new/x.txt"_s, u"/new/y.txt"_s});
            w.click(1);
        }) << 6;
        QTest::newRow("add all files in folder, over three folders") << Change([](UndoWindow& w) {
            w.desktop.answerText(u"txt"_s);
            w.desktop.answerFolder(w.tree());
            w.click(3);
        }) << 8;
        QTest::newRow("drop of a file and a folder") << Change([](UndoWindow& w) {
            w.drop({w.tree(u"a.txt"_s), w.tree(u"s"_s)});
        }) << 8;
        QTest::newRow("samples") << Change([](UndoWindow& w) {
            w.desktop.answerMessage(MessageAnswer::No);
            w.click(7);
        }) << 6;
        QTest::newRow("delete key") << Change([](UndoWindow& w) { w.type(Qt::Key_Delete); }) << 3;
        QTest::newRow("double-click") << Change([](UndoWindow& w) {
            QTest::mouseDClick(w.viewport(), Qt::LeftButton, {}, w.centreOf(1));
        }) << 3;
        QTest::newRow("remove item") << Change([](UndoWindow& w) { w.menu(u"Remove"_s); }) << 3;
        QTest::newRow("move up") << Change([](UndoWindow& w) { w.click(4); }) << 4;
        QTest::newRow("move down") << Change([](UndoWindow& w) { w.click(5); }) << 4;
        QTest::newRow("drag over every row") << Change(&UndoWindow::dragFirstToLast) << 4;
        QTest::newRow("clear list") << Change([](UndoWindow& w) { w.click(6); }) << 0;
        QTest::newRow("sort by name")
            << Change([](UndoWindow& w) { w.menu(u"Sort by Name"_s); }) << 4;
        QTest::newRow("reverse order")
            << Change([](UndoWindow& w) { w.menu(u"Reverse Order"_s); }) << 4;
        QTest::newRow("remove duplicates")
            << Change([](UndoWindow& w) { w.menu(u"Remove Duplicates"_s); }) << 3;
    }
    void everyListChangeUndoesAndRedoesAsOneStep() {
        QFETCH(Change, change);
        QFETCH(int, countAfter);
        UndoWindow w;
        QVERIFY(ShowActive(w.form));
        const QStringList before = w.form.fileList().paths();
        change(w);
        const QStringList after = w.form.fileList().paths();
        QCOMPARE(after.size(), countAfter);
        QVERIFY(after != before);

        for (int round = 0; round < 2; ++round) {
            w.type(kUndo);
            QCOMPARE(w.form.fileList().paths(), before);
            w.type(kRedo);
            QCOMPARE(w.form.fileList().paths(), after);
        }
        // The step before the change was the four entries' own.
        w.type(kUndo);
        w.type(kUndo);
        QCOMPARE(w.form.fileList().paths(), QStringList());
        w.type(kRedo);
        QCOMPARE(w.form.fileList().paths(), before);
    }

    // Steps go back one at a time, and a new change forgets what was undone.
    void stepsUndoInTurnAndANewChangeEndsRedo() {
        UndoWindow w;
        QVERIFY(ShowActive(w.form));
        const QStringList four = w.form.fileList().paths();
        w.menu(u"Sort by Name"_s);
        const QStringList sorted = w.form.fileList().paths();
        w.menu(u"Remove Duplicates"_s);
        w.click(6);
        QCOMPARE(w.form.fileList().count(), 0);
        w.type(kUndo);
        QCOMPARE(w.form.fileList().count(), 3);
        w.type(kUndo);
        QCOMPARE(w.form.fileList().paths(), sorted);
        w.type(kUndo);
        QCOMPARE(w.form.fileList().paths(), four);
        w.menu(u"Reverse Order"_s);
        const QStringList reversed = w.form.fileList().paths();
        w.type(kRedo);
        QCOMPARE(w.form.fileList().paths(), reversed);
        QVERIFY(!w.form.fileList().history().canRedo());
    }

    // A run reads the list as it stands, so undo and redo wait like the
    // other commands that change it.
    void undoAndRedoWaitWhileBusy() {
        UndoWindow w;
        QVERIFY(ShowActive(w.form));
        w.click(6);
        w.type(kUndo);
        {
            const brindlewick::platform::BusyScope busy(w.form.pointer());
            w.type(kUndo);
            QCOMPARE(w.form.fileList().paths(), w.entries);
            w.type(kRedo);
            QCOMPARE(w.form.fileList().paths(), w.entries);
        }
        w.type(kRedo);
        QCOMPARE(w.form.fileList().count(), 0);
    }

    // In a text box the keys undo its own typing, never the list.
    void textBoxKeepsItsOwnUndo() {
        UndoWindow w;
        QVERIFY(ShowActive(w.form));
        auto* text1 = w.form.findChild<QLineEdit*>(u"Text1"_s);
        text1->setFocus();
        text1->selectAll();
        QTest::keyClicks(text1, u"xy"_s);
        const QString typed = text1->text();
        QTest::keySequence(text1, kUndo);
        QVERIFY(text1->text() != typed);
        QCOMPARE(w.form.fileList().paths(), w.entries);
    }

    // A scan gives the window turns; undo pressed in one cannot take back a
    // scan that is still adding, and the finished scan is still one step.
    void undoDuringADropWaitsForItsEnd() {
        UndoWindow w;
        QVERIFY(ShowActive(w.form));
        int turns = 0;
        w.desktop.duringProcessEvents = [&] {
            ++turns;
            QTest::keySequence(&w.form.listView(), kUndo);
        };
        w.drop({w.tree(u"s"_s), w.tree(u"a.txt"_s)});
        w.desktop.duringProcessEvents = {};
        QVERIFY(turns > 0);
        QCOMPARE(w.form.fileList().count(), 8);
        w.type(kUndo);
        QCOMPARE(w.form.fileList().paths(), w.entries);
    }
};

QTEST_MAIN(ListUndoTest)
#include "list_undo_test.moc"
