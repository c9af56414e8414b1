#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include "filelist/file_list_model.h"

using namespace Qt::StringLiterals;
using brindlewick::filelist::FileListModel;

namespace {

// Every test watches the model for broken row and signal bookkeeping.
constexpr auto kReportFailures = QAbstractItemModelTester::FailureReportingMode::QtTest;

}  // namespace

class FileListModelTest : public QObject {
    Q_OBJECT
private slots:
    void batchAppendIsOneInsertion() {
        FileListModel model;
        const QAbstractItemModelTester tester(&model, kReportFailures);
        model.append(u"C:\\a.txt"_s);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        model.append(QStringList{u"C:\\b.txt"_s, u"C:\\a.txt"_s, u"C:\\c.txt"_s});
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(inserted.first().at(1).toInt(), 1);
        QCOMPARE(inserted.first().at(2).toInt(), 3);
        QCOMPARE(model.paths(),
                 (QStringList{u"C:\\a.txt"_s, u"C:\\b.txt"_s, u"C:\\a.txt"_s, u"C:\\c.txt"_s}));
        model.append(QStringList{});
        QCOMPARE(inserted.count(), 1);
    }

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

    void columnHasTitleOnceCreated() {
        FileListModel model;
        const QAbstractItemModelTester tester(&model, kReportFailures);
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QString());
        model.setColumnTitle(u"File(s)"_s);
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), u"File(s)"_s);
    }
};

QTEST_APPLESS_MAIN(FileListModelTest)
#include "file_list_model_test.moc"
