/*
 * Tests FileListModel's row bookkeeping and its undo history. A QAbstractItemModelTester attached
 * to the model fails the test whenever the model's row signals disagree with its contents. Each
 * kind of edit is checked to record exactly one history step, or none when it changes nothing, and
 * undo and redo must restore the exact lists on either side. Step objects, and exchanges sharing a
 * gesture number, join several edits into one step.
 */
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <numeric>

#include "filelist/file_list_model.h"

using namespace Qt::StringLiterals;
using brindlewick::filelist::FileListModel;

namespace {

// Every test watches the model for broken row and signal bookkeeping.
constexpr auto kReportFailures = QAbstractItemModelTester::FailureReportingMode::QtTest;

// Forty entries, every fifth one repeated, so equal paths sit at other rows.
QStringList Forty() {
    QStringList paths;
    for (int i = 0; i < 40; ++i) {
        // Every i divisible by 5 maps to f0, so rows 0, 5, 10 and so on up to 35 all hold "/d/f0":
        // eight equal paths at different rows.
        paths << u"/d/f%1"_s.arg(i % 5 == 0 ? 0 : i);
    }
    return paths;
}

// Starts at the last row and steps down by two. For 40 rows that gives 39, 37, … 1: twenty
// single-row runs in descending order, which leaves the even rows behind.
std::vector<int> EveryOtherRow(int count) {
    std::vector<int> rows;
    for (int row = count - 1; row >= 0; row -= 2) {
        rows.push_back(row);
    }
    return rows;
}

using ModelChange = std::function<void(FileListModel&)>;

}  // namespace

// Registered so lambdas can travel as QFETCH test data.
Q_DECLARE_METATYPE(ModelChange)

class FileListModelTest : public QObject {
    Q_OBJECT
private slots:
    // Appending a list emits one rowsInserted covering all new rows, here 1 to 3 after the single
    // earlier entry. Duplicate paths are kept, and an empty list emits nothing.
    void batchAppendIsOneInsertion() {
        FileListModel model;
        const QAbstractItemModelTester tester(&model, kReportFailures);
        model.append(u"C:\\a.txt"_s);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        model.append(QStringList{u"C:\\b.txt"_s, u"C:\\a.txt"_s, u"C:\\c.txt"_s});
        QCOMPARE(inserted.count(), 1);
        // rowsInserted carries parent, first row and last row, in that order.
        QCOMPARE(inserted.first().at(1).toInt(), 1);
        QCOMPARE(inserted.first().at(2).toInt(), 3);
        QCOMPARE(model.paths(),
                 (QStringList{u"C:\\a.txt"_s, u"C:\\b.txt"_s, u"C:\\a.txt"_s, u"C:\\c.txt"_s}));
        model.append(QStringList{});
        QCOMPARE(inserted.count(), 1);
    }

    // IsInList matches the whole path exactly and case-sensitively, so a prefix, a trailing blank
    // or another case does not match. An empty string is never found.
    void isInList_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("found");
        QTest::newRow("exact first") << u"C:\\Data\\a.txt"_s << true;
        QTest::newRow("exact last") << u"\\\\server\\share\\z.txt"_s << true;
        QTest::newRow("other case") << u"c:\\data\\a.txt"_s << false;
        QTest::newRow("prefix") << u"C:\\Data\\a"_s << false;
        QTest::newRow("trailing blank") << u"C:\\Data\\a.txt "_s << false;
        QTest::newRow("empty") << QString() << false;
    }
    void isInList() {
        QFETCH(QString, path);
        QFETCH(bool, found);
        FileListModel model;
        const QAbstractItemModelTester tester(&model, kReportFailures);
        model.append(
            QStringList{u"C:\\Data\\a.txt"_s, u"C:\\Data\\b.txt"_s, u"\\\\server\\share\\z.txt"_s});
        QCOMPARE(model.IsInList(path), found);
    }

    // Swapping rows 0 and 2 emits dataChanged once for each of the two rows.
    void exchangeSwapsPathsAndReportsBothRows() {
        FileListModel model;
        const QAbstractItemModelTester tester(&model, kReportFailures);
        model.append(QStringList{u"a"_s, u"b"_s, u"c"_s});
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.exchange(0, 2);
        QCOMPARE(model.paths(), (QStringList{u"c"_s, u"b"_s, u"a"_s}));
        QCOMPARE(changed.count(), 2);
        QCOMPARE(model.data(model.index(0)).toString(), u"c"_s);
    }

    // Each change is one step; undo gives back the very list before it, redo
    // the one after, and both keep the row bookkeeping views rely on.
    void everyChangeUndoesAndRedoes_data() {
        QTest::addColumn<ModelChange>("change");
        QTest::addColumn<QStringList>("expected");
        const QStringList forty = Forty();
        QStringList withoutEveryOther;
        for (int row = 0; row < forty.size(); row += 2) {
            withoutEveryOther << forty[row];
        }
        QStringList withoutThreeRuns = forty;
        // Runs are cut from the back first, so earlier indexes stay valid. The runs are rows
        // 30–34, 10–11 and 0, matching the rows handed to removeEntries.
        withoutThreeRuns.remove(30, 5);
        withoutThreeRuns.remove(10, 2);
        withoutThreeRuns.remove(0, 1);
        QStringList reversed = forty;
        std::reverse(reversed.begin(), reversed.end());
        // Rotating by 7 matches the reorder below, in which new row i takes old row order[i]:
        // order starts 7, 8, …
        QStringList rotated = forty.mid(7) + forty.mid(0, 7);
        QStringList inserted = forty;
        inserted.insert(13, u"/new"_s);
        QStringList exchanged = forty;
        exchanged.swapItemsAt(3, 38);

        QTest::newRow("remove three runs, rows given out of order")
            << ModelChange([](FileListModel& m) {
                   // The rows come unsorted, with each run split apart; the model must sort and
                   // group them itself.
                   m.removeEntries({31, 10, 0, 32, 11, 30, 33, 34});
               })
            << withoutThreeRuns;
        QTest::newRow("remove every other row, twenty runs")
            << ModelChange([](FileListModel& m) { m.removeEntries(EveryOtherRow(m.count())); })
            << withoutEveryOther;
        QTest::newRow("remove one")
            << ModelChange([](FileListModel& m) { m.removeAt(39); }) << forty.mid(0, 39);
        QTest::newRow("insert in the middle")
            << ModelChange([](FileListModel& m) { m.insertAt(13, u"/new"_s); }) << inserted;
        QTest::newRow("append") << ModelChange([](FileListModel& m) {
            m.append(QStringList{u"/x"_s, u"/y"_s});
        }) << (forty + QStringList{u"/x"_s, u"/y"_s});
        QTest::newRow("exchange") << ModelChange([](FileListModel& m) { m.exchange(3, 38); })
                                  << exchanged;
        QTest::newRow("reverse") << ModelChange([](FileListModel& m) { m.reverse(); }) << reversed;
        QTest::newRow("reorder") << ModelChange([](FileListModel& m) {
            std::vector<int> order(40);
            std::iota(order.begin(), order.end(), 0);
            std::rotate(order.begin(), order.begin() + 7, order.end());
            m.reorder(order);
        }) << rotated;
        QTest::newRow("clear") << ModelChange([](FileListModel& m) { m.clear(); }) << QStringList();
    }
    void everyChangeUndoesAndRedoes() {
        QFETCH(ModelChange, change);
        QFETCH(QStringList, expected);
        FileListModel model;
        const QAbstractItemModelTester tester(&model, kReportFailures);
        model.append(Forty());
        // Counted after the initial append, which is itself one step.
        const int steps = model.history().count();
        change(model);
        QCOMPARE(model.paths(), expected);
        QCOMPARE(model.history().count(), steps + 1);
        // Two rounds show that undo and redo can be repeated without drifting.
        for (int round = 0; round < 2; ++round) {
            model.history().undo();
            QCOMPARE(model.paths(), Forty());
            model.history().redo();
            QCOMPARE(model.paths(), expected);
        }
    }

    // A change that changes nothing leaves no step to undo.
    void noChangeNoStep() {
        // Clearing, reversing or removing nothing on an empty list records nothing, and so do
        // reversing one entry and the identity reorder. Only the append counts.
        FileListModel model;
        model.clear();
        model.reverse();
        model.removeEntries({});
        model.append(QStringList{u"a"_s});
        model.reverse();
        model.reorder({0});
        QCOMPARE(model.history().count(), 1);
    }

    // Kept indexes (the view's selection) follow their entries through a new
    // order and back.
    void keptIndexesFollowTheirEntries() {
        FileListModel model;
        const QAbstractItemModelTester tester(&model, kReportFailures);
        model.append(QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s});
        // A persistent index on "b", at row 1.
        const QPersistentModelIndex b = model.index(1);
        model.reverse();
        // Reversing four rows maps row 1 to 4 − 1 − 1 = 2.
        QCOMPARE(b.row(), 2);
        // After the reverse the list is d c b a. With order {3, 0, 2, 1} the new list is a d b c,
        // so "b" sits at row 2 and the index must follow it there.
        model.reorder({3, 0, 2, 1});
        QCOMPARE(model.pathAt(b.row()), u"b"_s);
        // Two undos back out the reorder and then the reverse, returning "b" to row 1.
        model.history().undo();
        model.history().undo();
        QCOMPARE(b.row(), 1);
    }

    // However a scan batches its appends, and whatever runs inside it, a step
    // undoes as one; appends outside a step stay steps of their own.
    void stepJoinsEveryChangeMadeWhileItLives() {
        // The inner Step nests into Scan rather than making its own step, and the exchange inside
        // Scan swaps "first" and "a". The empty Nothing step records nothing. So the count is 3:
        // first, Scan and last. Redo after two undos restores Scan's result.
        FileListModel model;
        model.append(u"first"_s);
        {
            const FileListModel::Step step(model, u"Scan"_s);
            model.append(QStringList{u"a"_s, u"b"_s});
            model.append(u"c"_s);
            {
                const FileListModel::Step inner(model, u"Inner"_s);
                QVERIFY(model.stepInProgress());
                model.append(QStringList{u"d"_s});
            }
            QVERIFY(model.stepInProgress());
            model.exchange(0, 1);
        }
        QVERIFY(!model.stepInProgress());
        { const FileListModel::Step nothing(model, u"Nothing"_s); }
        model.append(u"last"_s);
        QCOMPARE(model.history().count(), 3);
        model.history().undo();
        model.history().undo();
        QCOMPARE(model.paths(), QStringList{u"first"_s});
        model.history().redo();
        QCOMPARE(model.paths(), (QStringList{u"a"_s, u"first"_s, u"b"_s, u"c"_s, u"d"_s}));
    }

    // A drag is many exchanges of one gesture: one step; another gesture, or
    // none, is a step of its own.
    void exchangesOfOneGestureAreOneStep() {
        // The third argument is a gesture number. Consecutive exchanges with the same number form
        // one step, and exchanges without one are a step each. That gives 1 append + gesture 7 +
        // gesture 8 + 2 plain exchanges = 5 steps.
        FileListModel model;
        model.append(QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s});
        model.exchange(0, 1, 7);
        model.exchange(1, 2, 7);
        model.exchange(2, 3, 7);
        QCOMPARE(model.paths(), (QStringList{u"b"_s, u"c"_s, u"d"_s, u"a"_s}));
        model.exchange(0, 1, 8);
        model.exchange(0, 1);
        model.exchange(0, 1);
        QCOMPARE(model.history().count(), 5);
        // setIndex(1) goes straight back to just after the append, undoing four steps at once.
        model.history().setIndex(1);
        QCOMPARE(model.paths(), (QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s}));
        model.history().redo();
        QCOMPARE(model.paths(), (QStringList{u"b"_s, u"c"_s, u"d"_s, u"a"_s}));
    }

    // The header stays empty until setColumnTitle gives the single column a title.
    void columnHasTitleOnceCreated() {
        FileListModel model;
        const QAbstractItemModelTester tester(&model, kReportFailures);
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QString());
        model.setColumnTitle(u"File(s)"_s);
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), u"File(s)"_s);
    }
};

// The model needs no application object.
QTEST_APPLESS_MAIN(FileListModelTest)
#include "file_list_model_test.moc"
