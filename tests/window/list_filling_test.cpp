/*
 * These tests check how the file list is filled: first through a stand-alone FileListView wired by
 * hand to AddAllFilesInFolder and FileDrop, then through the main window's buttons, drops and
 * sample files. ListWindow builds the first setup. StartedWindow wraps WindowFixture, can create
 * files in its Samples folder, and reads back the scrambled Snapshot setting. Several tests use
 * FakeDesktop's duringProcessEvents hook to press keys or buttons in the turns a long operation
 * gives. This shows which operations block list changes while they run and which do not.
 */
#include <QAbstractButton>
#include <QMimeData>
#include <QVBoxLayout>
#include <QtTest>

#include "filelist/add_all_files.h"
#include "filelist/file_drop.h"
#include "filelist/file_list_view.h"
#include "filelist/folder_scan.h"
#include "filelist/sample_files.h"
#include "filelist/scramble.h"
#include "platform/settings_store.h"
#include "support/fake_busy_state.h"
#include "support/fake_desktop.h"
#include "support/native_form.h"
#include "support/qt_files.h"
#include "window_fixture.h"

using namespace brindlewick::testing;
using namespace Qt::StringLiterals;
using brindlewick::testing::FileDragData;
using brindlewick::testing::MakeFile;
using namespace brindlewick::filelist;
using namespace brindlewick::platform;
using brindlewick::window::PointerState;
using brindlewick::window::WindowFixture;

namespace {

// kSep builds expected paths in the same separator form the list stores.
const QChar kSep = brindlewick::filelist::kSeparator;

QString Native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Straight to the viewport's drop filter: outside a real drag, QApplication's
// routing of drop events has no drag to follow.
bool Drop(QWidget* viewport, const QStringList& paths) {
    // Without a filter the function returns false, so QVERIFY(Drop(...)) fails the test instead of
    // dereferencing a null pointer.
    auto* filter = viewport->findChild<FileDropFilter*>();
    if (filter == nullptr) {
        return false;
    }
    QMimeData* data = FileDragData(paths);
    QDropEvent event(QPointF(viewport->rect().center()), Qt::CopyAction, data, Qt::LeftButton, {});
    // The event starts out ignored, so isAccepted afterwards reports only what the filter decided.
    event.ignore();
    // Calling through a QObject reference reaches the override via QObject's public virtual,
    // whatever access the subclass gives it.
    QObject& watcher = *filter;
    watcher.eventFilter(viewport, &event);
    delete data;
    return event.isAccepted();
}

// The list in a window of its own, with the scan and the drop on it.
struct ListWindow {
    // The filter's pathsDropped signal goes to FileDrop, just as the main window routes drops.
    // QVERIFY inside the constructor ends construction early if a temporary folder could not be
    // made.
    ListWindow() {
        auto* layout = new QVBoxLayout(&window);
        view = new FileListView(&list, busy, &window);
        layout->addWidget(view);
        auto* filter = new FileDropFilter(view->viewport());
        QObject::connect(filter, &FileDropFilter::pathsDropped, view,
                         [this](const QStringList& paths) { drop.ListView1_OLEDragDrop(paths); });
        window.resize(400, 300);
        window.show();
        QVERIFY(settingsFolder.isValid());
        QVERIFY(tree.isValid());
    }
    void pressDeleteOnFirst() {
        view->selectRow(0);
        QTest::keyClick(view, Qt::Key_Delete);
    }

    QTemporaryDir tree;
    QTemporaryDir settingsFolder;
    FakeDesktop desktop;
    // Members initialise in declaration order, so settings must stay after settingsFolder, whose
    // path it reads.
    SettingsStore settings{settingsFolder.filePath(u"settings.ini"_s)};
    FakeBusyState busy;
    FileListModel list;
    QWidget window;
    FileListView* view = nullptr;
    // Every turn is due, so Delete can act between any two folders.
    WindowTurns turns{desktop, {}, std::chrono::milliseconds(0)};
    // These come after every member they take, including turns. Moving them above those members
    // would hand them objects that are not yet constructed.
    AddAllFilesInFolder scan{desktop, settings, list, busy, turns};
    FileDrop drop{desktop, list, turns};
};

// The main window over a folder of its own, with a Samples folder when asked.
struct StartedWindow {
    // The sample files are created before any Form_Load, so startup already sees them.
    explicit StartedWindow(const QStringList& samples = {}) {
        for (const QString& name : samples) {
            MakeFile(sample(name));
        }
    }
    QString sample(const QString& name) const {
        // With an empty name the path ends in a separator; sampleButtonAddsWhatRemains expects
        // exactly that form for the opened Samples folder.
        return Native(window.folder.path()) + kSep + u"Samples"_s + kSep + name;
    }
    void click(int button) {
        window.form.findChild<QAbstractButton*>(u"PushButton%1"_s.arg(button))->click();
    }
    QString recorded() const {
        // The Snapshot setting is stored scrambled with kSnapshotKey. It is unscrambled and then
        // converted from eight-bit text to compare as a QString.
        const QString stored = window.settings.ReadSetting(u"Snapshot"_s, QString());
        return TextFromEightBit(*UnscrambleText(stored, kSnapshotKey, {}));
    }

    WindowFixture window;
};

}  // namespace

class ListFillingTest : public QObject {
    Q_OBJECT
private slots:
    // Without the window ---------------------------------------------------

    void removingWaitsForTheScanButNotForADrop() {
        ListWindow w;
        MakeFile(w.tree.filePath(u"a.txt"_s));
        MakeFile(w.tree.filePath(u"sub/b.txt"_s));
        w.list.append(u"/listed/first.txt"_s);
        // Each turn the scan gives presses Delete on the first row and counts what actually went.
        // The count stays 0 because the scan holds off list changes. Afterwards the list holds 3
        // entries: first.txt, a.txt and sub/b.txt.
        int removedDuringTurns = 0;
        w.desktop.duringProcessEvents = [&] {
            const int before = w.list.count();
            w.pressDeleteOnFirst();
            removedDuringTurns += before - w.list.count();
        };
        w.desktop.answerText(u"txt"_s);
        w.desktop.answerFolder(Native(w.tree.path()));
        w.scan.PushButton3_Click();
        QCOMPARE(removedDuringTurns, 0);
        QCOMPARE(w.list.count(), 3);

        // A drop shows no busy pointer, so Delete works during its turns.
        w.desktop.duringProcessEvents = [&] {
            // The guard avoids pressing Delete on an empty list. The three earlier entries are
            // deleted during the drop's turns, while the two files the drop adds remain.
            if (w.list.count() > 0) {
                w.pressDeleteOnFirst();
            }
        };
        QVERIFY(Drop(w.view->viewport(), {w.tree.path()}));
        QCOMPARE(w.list.paths(), (QStringList{Native(w.tree.filePath(u"a.txt"_s)),
                                              Native(w.tree.filePath(u"sub/b.txt"_s))}));
    }

    // Through the main window (needs the buttons and the drop wired) -------

    void addFilesButton() {
        StartedWindow s;
        s.window.form.Form_Load();
        // Answers are used in order, one per click. The doubled separator in "//b.txt" comes out
        // as a single one in the list.
        s.window.desktop.answerFiles({NativeForm(u"/data/one.txt"_s)});
        s.window.desktop.answerFiles({NativeForm(u"/data/a.txt"_s), NativeForm(u"/data//b.txt"_s)});
        s.click(1);
        s.click(1);
        QCOMPARE(s.window.form.fileList().paths(),
                 (QStringList{NativeForm(u"/data/one.txt"_s), NativeForm(u"/data/a.txt"_s),
                              NativeForm(u"/data/b.txt"_s)}));
    }

    void scanButtonShowsTheHourglassWhileItWalks() {
        StartedWindow s;
        s.window.form.Form_Load();
        const QString root = s.window.folder.filePath(u"tree"_s);
        MakeFile(root + u"/a.txt"_s);
        MakeFile(root + u"/s/b.txt"_s);
        QList<int> pointerAtTurns;
        s.window.desktop.duringProcessEvents = [&] {
            pointerAtTurns << s.window.form.pointer().value();
            s.click(6);  // Clear List does nothing while the hourglass shows
        };
        s.window.form.fileList().append(u"/listed.txt"_s);
        s.window.desktop.answerText(u"txt"_s);
        s.window.desktop.answerFolder(Native(root));
        s.click(3);
        QVERIFY(!pointerAtTurns.isEmpty());
        // Every turn saw a busy pointer, so Clear List, clicked in each turn, never acted.
        // "/listed.txt" survives as a result.
        QVERIFY(!pointerAtTurns.contains(PointerState::Default));
        QCOMPARE(s.window.form.pointer().value(), PointerState::Default);
        QCOMPARE(s.window.form.fileList().paths(),
                 (QStringList{u"/listed.txt"_s, Native(root + u"/a.txt"_s),
                              Native(root + u"/s/b.txt"_s)}));
        // The scanned folder is stored as LastFolder in native form.
        QCOMPARE(s.window.settings.ReadSetting(u"LastFolder"_s, QString()), Native(root));
    }

    void droppingOnTheList() {
        StartedWindow s;
        s.window.form.Form_Load();
        const QString root = s.window.folder.filePath(u"tree"_s);
        MakeFile(root + u"/A/a.txt"_s);
        MakeFile(root + u"/b.txt"_s);
        // The missing "gone" path adds nothing and raises no message. Folder A is expanded to its
        // file, and the results keep the order of the drop.
        QVERIFY(Drop(s.window.form.listView().viewport(),
                     {root + u"/A"_s, root + u"/gone"_s, root + u"/b.txt"_s}));
        // The window walks the drop once the drop itself has finished.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(s.window.form.fileList().paths(),
                 (QStringList{Native(root + u"/A/a.txt"_s), Native(root + u"/b.txt"_s)}));
        QCOMPARE(s.window.form.pointer().value(), PointerState::Default);
    }

    void startUpRecordsTheSamplesOnce() {
        StartedWindow s({u"b.txt"_s, u"a.txt"_s});
        s.window.form.Form_Load();
        // The samples were created as b then a, but the record lists them sorted and joined with
        // '|'.
        const QString recorded = s.sample(u"a.txt"_s) + u'|' + s.sample(u"b.txt"_s);
        QCOMPARE(s.recorded(), recorded);

        // A later start keeps the record, even with a new file in the folder.
        MakeFile(s.sample(u"c.txt"_s));
        brindlewick::window::Form1 again{
            {s.window.desktop, s.window.settings, s.window.folder.path(), [] { return 0.0; }}};
        again.Form_Load();
        QCOMPARE(s.recorded(), recorded);
    }

    void startUpWithoutSamplesLeavesTheRecordEmpty() {
        StartedWindow s;
        s.window.form.Form_Load();
        // The "<absent>" default would come back if the key were missing. An empty string shows
        // the key is written even when there are no samples.
        QCOMPARE(s.window.settings.ReadSetting(u"Snapshot"_s, u"<absent>"_s), QString());
    }

    void sampleButtonAddsWhatRemains() {
        StartedWindow s({u"a.txt"_s, u"b.txt"_s, u"Ünïcødé.txt"_s});
        s.window.form.Form_Load();
        // After startup, b.txt is removed and later.txt is added. The button adds only recorded
        // samples that still exist: a.txt and the Unicode-named file, but neither b.txt nor
        // later.txt.
        QVERIFY(QFile::remove(s.sample(u"b.txt"_s)));
        MakeFile(s.sample(u"later.txt"_s));
        // Yes answers the question about opening the samples folder, so exactly one OpenFolder
        // call follows, naming the Samples folder with a trailing separator.
        s.window.desktop.answerMessage(MessageAnswer::Yes);
        s.click(7);
        QCOMPARE(s.window.form.fileList().paths(),
                 (QStringList{s.sample(u"a.txt"_s), s.sample(u"Ünïcødé.txt"_s)}));
        const QList<DesktopCall> opened = s.window.desktop.callsOf(DesktopCall::Kind::OpenFolder);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().text, s.sample(QString()));
    }
};

QTEST_MAIN(ListFillingTest)
#include "list_filling_test.moc"
