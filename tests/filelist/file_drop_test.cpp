/*
 * Tests dropping onto the file list. DropFixture shows a list view with a FileDropFilter on its
 * viewport and connects the filter's pathsDropped signal to FileDrop::ListView1_OLEDragDrop.
 * Synthetic drag and drop events are handed straight to the filter. FileDrop walks dropped folders
 * into the model, lets the window run events through WindowTurns and the fake desktop, and stops
 * when the window reports it is closing. TempTree builds real files on disk for each walk to read.
 */
#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>

#include "filelist/file_drop.h"
#include "filelist/file_list_view.h"
#include "platform/native_path.h"
#include "support/fake_busy_state.h"
#include "support/fake_desktop.h"
#include "support/qt_files.h"
#include "temp_tree.h"

using namespace brindlewick::testing;
using namespace Qt::StringLiterals;
using brindlewick::testing::FileDragData;
using namespace brindlewick::filelist;
using namespace brindlewick::platform;

namespace {

// Plain text that only looks like a path, used to check that text drags are refused.
QMimeData* TextData() {
    auto* data = new QMimeData;
    data->setText(u"/some/path.txt"_s);
    return data;
}

// The list view with the drop filter on its viewport, routed the way the
// window routes it.
struct DropFixture {
    DropFixture() {
        view.resize(400, 300);
        view.show();
        // The connection runs in the view's context, so the lambda that calls drop goes away with
        // the view.
        QObject::connect(&filter, &FileDropFilter::pathsDropped, &view,
                         [this](const QStringList& paths) { drop.ListView1_OLEDragDrop(paths); });
    }

    // Returns whether the viewport accepted the drag.
    bool dragOver(QMimeData* data, QEvent::Type type = QEvent::DragEnter) {
        const QPoint centre = view.viewport()->rect().center();
        QDragMoveEvent event(centre, Qt::CopyAction | Qt::LinkAction, data, Qt::LeftButton, {},
                             type);
        // Events start ignored, so isAccepted afterwards reports only what the filter decided.
        event.ignore();
        deliver(&event);
        // The event does not take ownership of its mime data, so each helper deletes it after
        // delivery. Callers hand their allocation over.
        delete data;
        // A drag that is accepted but whose action is IgnoreAction still counts as refused.
        return event.isAccepted() && event.dropAction() != Qt::IgnoreAction;
    }
    bool dropOn(QMimeData* data) {
        QDropEvent event(QPointF(view.viewport()->rect().center()), Qt::CopyAction, data,
                         Qt::LeftButton, {});
        event.ignore();
        deliver(&event);
        delete data;
        return event.isAccepted();
    }
    // Straight to the viewport's filter: outside a real drag, QApplication's
    // own routing of drag events has no drag to follow.
    void deliver(QEvent* event) {
        QObject& watcher = filter;
        // Calling through a QObject reference reaches eventFilter whatever access FileDropFilter
        // gives its override. The filter must claim every drag event it is given, or the test
        // fails here.
        QVERIFY(watcher.eventFilter(view.viewport(), event));
    }
    QStringList paths() const {
        QStringList result;
        for (int row = 0; row < list.count(); ++row) {
            result << list.pathAt(row);
        }
        return result;
    }

    // Members are built in declaration order. The view needs list and busy, the filter needs the
    // view's viewport, turns reads closing, and drop needs desktop, list and turns.
    FakeDesktop desktop;
    FakeBusyState busy;
    FileListModel list;
    FileListView view{&list, busy};
    FileDropFilter filter{view.viewport()};
    bool closing = false;
    // WindowTurns asks this lambda whether the window is closing; a test sets closing to stop a
    // walk part-way.
    WindowTurns turns{desktop, [this] { return closing; }};
    FileDrop drop{desktop, list, turns};
};

}  // namespace

class FileDropTest : public QObject {
    Q_OBJECT
private slots:
    // Kind 0 is local files from FileDragData, 1 is plain text and 2 is a web URL. Only local
    // files are accepted, on entering as well as on moving.
    void onlyLocalFilesMayDrop_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QEvent::Type>("type");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("files, entering") << 0 << QEvent::DragEnter << true;
        QTest::newRow("files, moving") << 0 << QEvent::DragMove << true;
        QTest::newRow("text, entering") << 1 << QEvent::DragEnter << false;
        QTest::newRow("text, moving") << 1 << QEvent::DragMove << false;
        QTest::newRow("web address") << 2 << QEvent::DragEnter << false;
    }
    void onlyLocalFilesMayDrop() {
        QFETCH(int, kind);
        QFETCH(QEvent::Type, type);
        QFETCH(bool, accepted);
        DropFixture f;
        QMimeData* data = nullptr;
        if (kind == 0) {
            data = FileDragData({u"/tmp/a.txt"_s});
        } else if (kind == 1) {
            data = TextData();
        } else {
            data = new QMimeData;
            data->setUrls({QUrl(u"https://www.brindlewick.example/a.txt"_s)});
        }
        QCOMPARE(f.dragOver(data, type), accepted);
    }

    // A refused drop emits no pathsDropped and adds nothing to the list.
    void textIsNotDropped() {
        DropFixture f;
        QSignalSpy dropped(&f.filter, &FileDropFilter::pathsDropped);
        QVERIFY(!f.dropOn(TextData()));
        QCOMPARE(dropped.size(), 0);
        QCOMPARE(f.list.count(), 0);
    }

    // Top-level items follow the drag order: B, then ~single.txt, then A. Inside a folder, its own
    // files come sorted by name before the contents of its subfolders. Files starting with "~" or
    // "." are left out there, but the folder named ".cfg" is still walked.
    void foldersAndFilesInDragOrder() {
        TempTree tree;
        tree.files({u"A/a2.txt"_s, u"A/a1.doc"_s, u"A/~lock.txt"_s, u"A/.dot"_s, u"A/s/deep.txt"_s,
                    u"B/README"_s, u"B/.cfg/b.txt"_s, u"~single.txt"_s});
        DropFixture f;
        QList<bool> busyAtTurns;
        // Records the busy state each time the walk lets the window run events.
        f.desktop.duringProcessEvents = [&] { busyAtTurns << f.busy.isBusy(); };
        QVERIFY(f.dropOn(FileDragData(tree.fullPaths({u"B"_s, u"~single.txt"_s, u"A"_s}))));

        // A dropped file goes in as dropped, "~" or not; inside folders the
        // scan's rules hold.
        QCOMPARE(f.paths(), tree.fullPaths({u"B/README"_s, u"B/.cfg/b.txt"_s, u"~single.txt"_s,
                                            u"A/a1.doc"_s, u"A/a2.txt"_s, u"A/s/deep.txt"_s}));
        // The walk gave the window its turns, and the list never looked busy.
        QVERIFY(!busyAtTurns.isEmpty());
        // The walk must never mark the list busy while it yields.
        QVERIFY(!busyAtTurns.contains(true));
    }

    // Dropped paths are not de-duplicated: a folder given twice is walked twice and its file
    // listed twice.
    void sameFolderTwiceIsWalkedTwice() {
        TempTree tree;
        tree.files({u"A/a.txt"_s});
        DropFixture f;
        QVERIFY(f.dropOn(FileDragData(tree.fullPaths({u"A"_s, u"A"_s}))));
        QCOMPARE(f.paths(), tree.fullPaths({u"A/a.txt"_s, u"A/a.txt"_s}));
    }

    // A missing file and a missing folder are skipped silently, with no message shown.
    void vanishedPathsAreSkipped() {
        TempTree tree;
        tree.files({u"kept.txt"_s, u"A/a.txt"_s});
        DropFixture f;
        QVERIFY(f.dropOn(
            FileDragData(tree.fullPaths({u"gone.txt"_s, u"gone-folder"_s, u"kept.txt"_s}))));
        QCOMPARE(f.paths(), tree.fullPaths({u"kept.txt"_s}));
        QCOMPARE(f.desktop.callsOf(DesktopCall::Kind::Message).size(), 0);
    }

    // A file manager names such files by their bytes, percent-encoded; Qt's
    // URLs would turn each of "\xff.txt" and "\xfe.txt" into "\uFFFD.txt".
    void namesThatAreNotUtf8KeepTheirBytes() {
#ifdef _WIN32
        QSKIP("a name on Windows is UTF-16 text, whose bytes are always valid UTF-8");
#endif
        TempTree tree;
        // Each name is created from raw bytes, and the last one is a folder holding a file.
        for (const char* name : {"\xFF.txt", "\xFE.txt", "\xEF\xBF\xBD.txt", "\xFD/\xFC.txt"}) {
            tree.bytesFile(name);
        }
        const QByteArray root = QByteArray::fromStdString(NativePathBytes(tree.root()));
        auto* data = new QMimeData;
        // The uri-list is written by hand with percent-encoded bytes, one of them in lower-case
        // hex. The folder is given without its file, so the walk must find that file itself.
        data->setData(u"text/uri-list"_s, "file://"_ba + root + "/%FF.txt\r\n" + "file://"_ba +
                                              root + "/%fe.txt\r\n" + "file://"_ba + root +
                                              "/%EF%BF%BD.txt\r\n" + "file://"_ba + root +
                                              "/%FD\r\n");
        DropFixture f;
        QVERIFY(f.dropOn(data));
        // Expected paths come from bytesPath, so each listed path must match the bytes on disk
        // exactly.
        QCOMPARE(f.paths(), (QStringList{tree.bytesPath("\xFF.txt"), tree.bytesPath("\xFE.txt"),
                                         tree.bytesPath("\xEF\xBF\xBD.txt"),
                                         tree.bytesPath("\xFD/\xFC.txt")}));
    }

    // The first turn the walk gives the window marks it closing. After that nothing at all is
    // listed, not even the plain file dropped after the folder.
    void closingDuringADropStopsIt() {
        TempTree tree;
        tree.files({u"A/a.txt"_s, u"A/s/b.txt"_s, u"c.txt"_s});
        DropFixture f;
        f.desktop.duringProcessEvents = [&] { f.closing = true; };
        f.dropOn(FileDragData(tree.fullPaths({u"A"_s, u"c.txt"_s})));
        QCOMPARE(f.list.count(), 0);
    }
};

// The view must be shown for the viewport's geometry, so a full application is needed.
QTEST_MAIN(FileDropTest)
#include "file_drop_test.moc"
