// The file list's Windows side against Windows itself (or Wine): attribute
// values as the system keeps them (set with attrib), what the folder scan
// makes of them, drive roots, UNC and device names, and non-Latin folder names.
#include <windows.h>

#include <QProcess>
#include <QtTest>

#include "filelist/add_all_files.h"
#include "filelist/file_attributes.h"
#include "filelist/folder_reader.h"
#include "filelist/folder_scan.h"
#include "platform/engine_boundary.h"
#include "platform/settings_store.h"
#include "scan_fixture.h"
#include "support/fake_busy_state.h"
#include "support/fake_desktop.h"
#include "support/file_bytes.h"
#include "temp_tree.h"

using namespace brindlewick::testing;
using namespace Qt::StringLiterals;
using namespace brindlewick::filelist;
using namespace brindlewick::platform;

namespace {

// Sets attributes the way a user does, with the system's attrib command, one
// change a run: some attrib programs keep only the last of several.
void Attrib(const QStringList& changes, const QString& path) {
    for (const QString& change : changes) {
        QProcess attrib;
        attrib.start(u"attrib.exe"_s, {change, path});
        QVERIFY2(attrib.waitForFinished(60000), qPrintable(attrib.errorString()));
        QCOMPARE(attrib.exitStatus(), QProcess::NormalExit);
        QCOMPARE(attrib.exitCode(), 0);
    }
}

// The names of the folder's sub-folders, as one read of it finds them.
QStringList SubFolderNames(const QString& folder) {
    QStringList names;
    for (const FolderEntries::SubFolder& sub : ReadFolder(NativeNameOf(folder)).folders) {
        names << NameText(sub.name);
    }
    return names;
}

}  // namespace

class WindowsFilesTest : public QObject {
    Q_OBJECT
private slots:
    // The values are the system's own, as attrib sets them; the scan compares
    // 22, 1046 and 34 as whole values.
    void attributeValues_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<int>("value");
        QTest::newRow("file") << u"f.txt"_s << QStringList() << 32;
        QTest::newRow("read-only file") << u"f.txt"_s << QStringList{u"+r"_s} << 33;
        QTest::newRow("hidden file") << u"f.txt"_s << QStringList{u"+h"_s} << 34;
        QTest::newRow("hidden read-only file") << u"f.txt"_s << QStringList{u"+h"_s, u"+r"_s} << 35;
        QTest::newRow("hidden system file") << u"f.txt"_s << QStringList{u"+h"_s, u"+s"_s} << 38;
        QTest::newRow("folder") << u"d"_s << QStringList() << 16;
        QTest::newRow("hidden system folder") << u"d"_s << QStringList{u"+h"_s, u"+s"_s} << 22;
    }
    void attributeValues() {
        QFETCH(QString, path);
        QFETCH(QStringList, changes);
        QFETCH(int, value);
        TempTree tree;
        if (path == u"d"_s) {
            tree.dir(path);
        } else {
            tree.file(path);
        }
        if (!changes.isEmpty()) {
            Attrib(changes, tree.full(path));
        }
        QCOMPARE(FileAttributes(tree.full(path)).value_or(-1), value);
        QCOMPARE(IsHiddenArchiveFile(tree.full(path), path), value == 34);
    }

    // Hidden (34) files are left out, hidden read-only (35) ones kept, and a
    // hidden+system (22) folder is neither listed nor searched. (No name that
    // begins with "." here: Wine marks those hidden, Windows does not.)
    void scanFollowsTheSystemsAttributes() {
        TempTree tree;
        tree.files({u"shown.txt"_s, u"hidden.txt"_s, u"kept.txt"_s, u"secret/inside.txt"_s,
                    u"open/inside.txt"_s});
        Attrib({u"+h"_s}, tree.full(u"hidden.txt"_s));
        Attrib({u"+h"_s, u"+r"_s}, tree.full(u"kept.txt"_s));
        Attrib({u"+h"_s, u"+s"_s}, tree.full(u"secret"_s));
        ScanFixture f;
        f.scan(u"txt"_s, tree.root());
        QCOMPARE(f.paths(), tree.fullPaths({u"kept.txt"_s, u"shown.txt"_s, u"open/inside.txt"_s}));
    }

    // A junction (a link folder, 1024) that is hidden and system: 1046, also
    // left alone.
    void hiddenSystemJunctionIsNotSearched() {
        TempTree tree;
        tree.files({u"target/inside.txt"_s, u"top.txt"_s});
        QProcess mklink;
        mklink.start(u"cmd.exe"_s, {u"/c"_s, u"mklink"_s, u"/j"_s, tree.full(u"junction"_s),
                                    tree.full(u"target"_s)});
        QVERIFY(mklink.waitForFinished(60000));
        const std::optional<int> plain = FileAttributes(tree.full(u"junction"_s));
        if (!plain || (*plain & attributes::kLink) == 0) {
            QSKIP("this system made no junction with mklink /j");
        }
        Attrib({u"+h"_s, u"+s"_s}, tree.full(u"junction"_s));
        QCOMPARE(FileAttributes(tree.full(u"junction"_s)).value_or(-1), 1046);
        ScanFixture f;
        f.scan(u"txt"_s, tree.root());
        QCOMPARE(f.paths(), tree.fullPaths({u"top.txt"_s, u"target/inside.txt"_s}));
    }

    void driveRoots_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("root");
        QTest::newRow("C:\\") << u"C:\\"_s << true;
        QTest::newRow("C:") << u"C:"_s << true;
        QTest::newRow("doubled separator") << u"C:\\\\"_s << true;
        QTest::newRow("forward slash") << u"c:/"_s << true;
        QTest::newRow("folder on the drive") << u"C:\\windows"_s << false;
        QTest::newRow("UNC share") << u"\\\\server\\share"_s << false;
    }
    void driveRoots() {
        QFETCH(QString, folder);
        QFETCH(bool, root);
        QCOMPARE(IsRootFolder(folder), root);
    }

    // A drive root is a folder whose sub-folders can be listed.
    void driveRootIsListed() {
        const std::optional<int> value = FileAttributes(u"C:\\"_s);
        QVERIFY(value);
        QVERIFY(*value & attributes::kFolder);
        QVERIFY(SubFolderNames(u"C:\\"_s).contains(u"windows"_s, Qt::CaseInsensitive));
    }

    // Only files on a disk are joined: device names, a share that is not
    // there and a folder are no files; the long-path form of a real file is.
    void existingFile_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("file");
        QTest::newRow("file") << u"a.txt"_s << true;
        QTest::newRow("long-path form") << u"\\\\?\\{root}\\a.txt"_s << true;
        QTest::newRow("forward slashes") << u"{root}/a.txt"_s << true;
        QTest::newRow("folder") << u"{root}"_s << false;
        QTest::newRow("NUL") << u"NUL"_s << false;
        QTest::newRow("CON") << u"CON"_s << false;
        QTest::newRow("device namespace") << u"\\\\.\\NUL"_s << false;
        QTest::newRow("share that is not there") << u"\\\\no-such-server\\share\\a.txt"_s << false;
        QTest::newRow("missing") << u"{root}\\missing.txt"_s << false;
    }
    void existingFile() {
        QFETCH(QString, path);
        QFETCH(bool, file);
        TempTree tree;
        tree.file(u"a.txt"_s);
        path.replace(u"{root}"_s, tree.root());
        if (!path.contains(u'\\') && !path.contains(u'/') && path.contains(u'.')) {
            path = tree.full(path);
        }
        QCOMPARE(IsExistingFile(path), file);
    }

    // A folder named in other scripts is listed, searched and its files'
    // paths open the file itself.
    void nonLatinFolderName() {
        TempTree tree;
        const QString folder = u"данные-数据-αβγ"_s;
        tree.file(folder + u"/итог-結果.txt"_s, "один\r\nдва\n");
        tree.file(folder + u"/подпапка/三.txt"_s, "三");
        QCOMPARE(SubFolderNames(tree.root()), QStringList{folder});
        ScanFixture f;
        f.scan(u"txt"_s, tree.root());
        const QStringList expected =
            tree.fullPaths({folder + u"/итог-結果.txt"_s, folder + u"/подпапка/三.txt"_s});
        QCOMPARE(f.paths(), expected);
        QVERIFY(IsExistingFile(expected[0]));
        QCOMPARE(ReadBytes(EnginePath(expected[0])), std::string("один\r\nдва\n"));
    }
};

QTEST_MAIN(WindowsFilesTest)
#include "windows_files_test.moc"
