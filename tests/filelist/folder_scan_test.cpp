/*
 * Tests the file-list helpers and the folder scan that fills a FileListModel: wildcard matching,
 * NTFS-like sorting, bad-character checks, attribute values, and the breadth-first walk with its
 * window turns. Scan tests build a TempTree on disk and drive the whole button flow through
 * ScanFixture, whose desktop answers the extension prompt and folder picker and records every
 * call. The desktop's duringProcessEvents hook runs at each window turn, so a test can read the
 * list or busy state there, or change the tree while the scan waits. Each data-driven test pairs a
 * _data slot with the slot of the same name, as QtTest requires.
 */
#include <unistd.h>
#include <QtTest>

#include "filelist/add_all_files.h"
#include "filelist/file_attributes.h"
#include "filelist/folder_scan.h"
#include "filelist/wildcard.h"
#include "platform/native_path.h"
#include "platform/settings_store.h"
#include "scan_fixture.h"
#include "support/fake_busy_state.h"
#include "support/fake_desktop.h"
#include "temp_tree.h"

using namespace brindlewick::testing;
using namespace Qt::StringLiterals;
using namespace brindlewick::filelist;
using namespace brindlewick::platform;

namespace {}  // namespace

// QtTest runs each private slot as a separate test, and every test that touches the disk builds
// its own TempTree, so no files carry over from one test to the next.
class FolderScanTest : public QObject {
    Q_OBJECT
private slots:
    void wildcard_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("matches");
        // Matching ignores case, and the star may cover dots or nothing, but text after the star
        // is compared as typed, blanks included: "*. txt" fails on "a.txt" yet matches "a. txt".
        QTest::newRow("extension") << u"a.txt"_s << u"*.txt"_s << true;
        QTest::newRow("case ignored") << u"NOTES.Txt"_s << u"*.tXT"_s << true;
        QTest::newRow("longer extension") << u"a.txtx"_s << u"*.txt"_s << false;
        QTest::newRow("no dot before it") << u"atxt"_s << u"*.txt"_s << false;
        QTest::newRow("last of several dots") << u"a.b.txt"_s << u"*.txt"_s << true;
        QTest::newRow("star may be empty") << u".txt"_s << u"*.txt"_s << true;
        QTest::newRow("all with a dot") << u"a.b"_s << u"*.*"_s << true;
        QTest::newRow("all without a dot") << u"README"_s << u"*.*"_s << true;
        QTest::newRow("leading blank in extension") << u"a.txt"_s << u"*. txt"_s << false;
        QTest::newRow("blank matched as typed") << u"a. txt"_s << u"*. txt"_s << true;
        QTest::newRow("a star in the name is matched by the pattern's star")
            << u"*ax.txt"_s << u"*x.txt"_s << true;
        // A question mark takes exactly one character, and below a character outside the BMP
        // counts as one even though it is two UTF-16 units.
        QTest::newRow("question is one character") << u"ab.c"_s << u"?.c"_s << false;
        QTest::newRow("question mark per character") << u"ab.c"_s << u"??.c"_s << true;
        QTest::newRow("question is one code point") << u"\U0001D11E.c"_s << u"?.c"_s << true;
        QTest::newRow("non-Latin case") << u"ÄРИЯ.TXT"_s << u"äрия.txt"_s << true;
        // In "aXbXbd" against "a*b*c" the first star may stop at either b, and neither choice
        // leaves a final c, so the matcher must retry later positions before it answers false.
        QTest::newRow("backtracking") << u"aXbXbc"_s << u"a*b*c"_s << true;
        QTest::newRow("backtracking fails") << u"aXbXbd"_s << u"a*b*c"_s << false;
    }
    void wildcard() {
        QFETCH(QString, name);
        QFETCH(QString, pattern);
        QFETCH(bool, matches);
        QCOMPARE(MatchesWildcard(name, pattern), matches);
    }

    // Digits come before letters, "é" upper-cases to a code unit above "_" and so sorts last, and
    // where names differ only by case the capital comes first: "A" before "a", "B" before "b".
    void sortsLikeNtfs() {
        // Upper-cased, "_" (0x5F) comes after the letters; names equal but
        // for case keep a fixed order.
        QStringList names{u"b"_s, u"_x"_s, u"a"_s, u"B"_s, u"Z"_s, u"A"_s, u"é"_s, u"1"_s};
        SortLikeNtfs(names);
        QCOMPARE(names,
                 (QStringList{u"1"_s, u"A"_s, u"a"_s, u"B"_s, u"b"_s, u"Z"_s, u"_x"_s, u"é"_s}));
    }

    void badCharacters_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("bad");
        QTest::newRow("plain") << u"Reports 2021"_s << false;
        QTest::newRow("any script") << u"Ünïcødé 日本 Ελλάδα"_s << false;
        QTest::newRow("outside the BMP") << u"notes \U0001F3B5"_s << false;
        // Tab, DEL and a C1 control are bad while U+00A0, just past the C1 range, is not, so the
        // check rejects control ranges by code point rather than all non-ASCII text; "?" is bad as
        // well.
        QTest::newRow("tab") << u"a\tb"_s << true;
        QTest::newRow("delete") << u"a\u007Fb"_s << true;
        QTest::newRow("C1 control") << u"a\u0085b"_s << true;
        QTest::newRow("just after C1") << u"a\u00A0b"_s << false;
        QTest::newRow("question mark") << u"why?"_s << true;
    }
    void badCharacters() {
        QFETCH(QString, name);
        QFETCH(bool, bad);
        QCOMPARE(HasBadCharacters(name), bad);
    }

    // The expected values add up: a plain file is 32, read-only adds 1 and a dot-name adds 2; a
    // folder is 16 and a dot-folder 18; a link adds 1024 to its target's value (1056, 1040), a
    // broken link is 1024 alone.
    void attributes_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("value");
        QTest::newRow("file") << u"plain.txt"_s << 32;
        QTest::newRow("read-only file") << u"locked.txt"_s << 33;
        QTest::newRow("dot-file") << u".hidden"_s << 34;
        QTest::newRow("read-only dot-file") << u".locked"_s << 35;
        QTest::newRow("folder") << u"folder"_s << 16;
        // A trailing separator on a folder path still gives the folder's value.
        QTest::newRow("folder with separator") << u"folder/"_s << 16;
        QTest::newRow("dot-folder") << u".config"_s << 18;
        QTest::newRow("link to a file") << u"to-file"_s << 1056;
        QTest::newRow("link to a folder") << u"to-folder"_s << 1040;
        QTest::newRow("broken link") << u"broken"_s << 1024;
        QTest::newRow("missing") << u"missing"_s << -1;
    }
    // QtTest calls this slot once per data row, so the whole tree is rebuilt for every row and
    // only the row's path is checked.
    void attributes() {
        QFETCH(QString, path);
        QFETCH(int, value);
        TempTree tree;
        tree.files({u"plain.txt"_s, u"locked.txt"_s, u".hidden"_s, u".locked"_s});
        tree.dir(u"folder"_s);
        tree.dir(u".config"_s);
        tree.readOnly(u"locked.txt"_s);
        tree.readOnly(u".locked"_s);
        tree.link(u"to-file"_s, tree.full(u"plain.txt"_s));
        tree.link(u"to-folder"_s, tree.full(u"folder"_s));
        tree.link(u"broken"_s, tree.full(u"nothing"_s));
        // FileAttributes yields an optional; a missing path has no value, and value_or(-1) turns
        // that case into an int the table can hold.
        QCOMPARE(FileAttributes(tree.full(path)).value_or(-1), value);
    }

    // Only regular files count, reached directly or through a link; folders, broken links, missing
    // paths and the empty string all give false.
    void existingFile() {
        TempTree tree;
        tree.file(u"a.txt"_s);
        tree.dir(u"folder"_s);
        tree.link(u"to-file"_s, tree.full(u"a.txt"_s));
        tree.link(u"broken"_s, tree.full(u"nothing"_s));
        QVERIFY(IsExistingFile(tree.full(u"a.txt"_s)));
        QVERIFY(IsExistingFile(tree.full(u"to-file"_s)));
        QVERIFY(!IsExistingFile(tree.full(u"folder"_s)));
        QVERIFY(!IsExistingFile(tree.full(u"broken"_s)));
        QVERIFY(!IsExistingFile(tree.full(u"missing.txt"_s)));
        QVERIFY(!IsExistingFile(QString()));
    }

    // Only names matching the pattern that are files or links to files come back, bare and in NTFS
    // order: ".dot.txt" leads since "." sorts below letters, "_z.txt" trails, and the folder
    // "sub.txt" and the dead link are left out though their names match.
    void filesInFolderAreSortedFilesOnly() {
        TempTree tree;
        tree.files({u"b.txt"_s, u"A.TXT"_s, u".dot.txt"_s, u"c.doc"_s, u"_z.txt"_s,
                    u"sub.txt/inner.txt"_s});
        tree.link(u"link.txt"_s, tree.full(u"b.txt"_s));
        tree.link(u"dead.txt"_s, tree.full(u"gone.txt"_s));
        QCOMPARE(GetFilesInFolder(tree.root(), u"*.txt"_s),
                 (QStringList{u".dot.txt"_s, u"A.TXT"_s, u"b.txt"_s, u"link.txt"_s, u"_z.txt"_s}));
        // A trailing separator on the folder is accepted, and a folder that does not exist gives
        // an empty list instead of failing.
        QCOMPARE(GetFilesInFolder(tree.root() + kSeparator, u"*.doc"_s), QStringList{u"c.doc"_s});
        QCOMPARE(GetFilesInFolder(tree.full(u"missing"_s), u"*.*"_s), QStringList());
    }

    // With every turn due, the window gets one as the scan starts and one
    // before each folder; the files found since the last turn
    // are in the list when it comes, and the rest once the scan ends.
    void scanIsBreadthFirstWithItsTurns() {
        TempTree tree;
        tree.files({u"r.txt"_s, u"a/x.txt"_s, u"a/a1/y.txt"_s, u"b/z.txt"_s});
        FakeDesktop desktop;
        WindowTurns turns(desktop, {}, std::chrono::milliseconds(0));
        FileListModel list;
        QList<int> listedAtTurns;
        // Trace of the counts: 0 at the start and before the root, 1 before a once r.txt is added,
        // 2 before b after x.txt, 3 before a/a1 after z.txt; y.txt joins only when the scan ends.
        desktop.duringProcessEvents = [&] { listedAtTurns << list.count(); };
        QVERIFY(FolderScan(list, turns).AddFilesBelow(tree.root(), u"*.txt"_s));
        // Root files come first, then a and b, then a/a1 one level deeper, so y.txt ends last
        // although a/a1 was found before b was read.
        QCOMPARE(list.paths(),
                 tree.fullPaths({u"r.txt"_s, u"a/x.txt"_s, u"b/z.txt"_s, u"a/a1/y.txt"_s}));
        // Turns: at the start, then before the root, a, b and a/a1.
        QCOMPARE(listedAtTurns, (QList<int>{0, 0, 1, 2, 3}));
    }

    // At the real interval a small tree is scanned between two turns: one as
    // it starts, and its files join the list in one insertion at the end.
    void aQuickScanAppendsOnce() {
        TempTree tree;
        tree.files({u"a.txt"_s, u"s/b.txt"_s, u"s/t/c.txt"_s});
        FakeDesktop desktop;
        // With the default interval no further turn falls due in a tree this small, so
        // processEvents runs once and the three files arrive in a single rowsInserted signal.
        WindowTurns turns(desktop, {});
        FileListModel list;
        QSignalSpy inserted(&list, &FileListModel::rowsInserted);
        QVERIFY(FolderScan(list, turns).AddFilesBelow(tree.root(), u"*.txt"_s));
        QCOMPARE(list.count(), 3);
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(desktop.processEventsCount(), 1);
    }

    // Each level is sorted NTFS-style: root files A, b, c.TXT with d.doc excluded, then folders
    // Sub1, sub2, _under, and only then their subfolders deep and inner.
    void scanIsBreadthFirstAndSorted() {
        TempTree tree;
        tree.files({u"b.txt"_s, u"A.txt"_s, u"c.TXT"_s, u"d.doc"_s, u"sub2/x.txt"_s,
                    u"Sub1/y.txt"_s, u"Sub1/deep/z.txt"_s, u"sub2/inner/w.txt"_s,
                    u"_under/u.txt"_s});
        ScanFixture f;
        QList<bool> busyAtTurns;
        // Busy must hold at every turn during the scan and be cleared once the scan returns.
        f.desktop.duringProcessEvents = [&] { busyAtTurns << f.busy.isBusy(); };
        f.scan(u"txt"_s, tree.root());

        QCOMPARE(f.paths(), tree.fullPaths({u"A.txt"_s, u"b.txt"_s, u"c.TXT"_s, u"Sub1/y.txt"_s,
                                            u"sub2/x.txt"_s, u"_under/u.txt"_s,
                                            u"Sub1/deep/z.txt"_s, u"sub2/inner/w.txt"_s}));
        QVERIFY(!busyAtTurns.isEmpty());
        QVERIFY(!busyAtTurns.contains(false));
        QVERIFY(!f.busy.isBusy());

        // The prompt separates its lines with "\r\r" and has an empty title; the picker's default
        // text is empty here, and the chosen folder is then saved both in the settings and on the
        // button.
        const DesktopCall prompt = f.desktop.callsOf(DesktopCall::Kind::AskText).first();
        QCOMPARE(prompt.text,
                 u"Enter file extension to load:\r\r(* for all files, txt for all txt files, doc "
                 u"for all doc files, etc.)"_s);
        QCOMPARE(prompt.title, QString());
        QCOMPARE(prompt.defaultText, u"txt"_s);
        const DesktopCall picker = f.desktop.callsOf(DesktopCall::Kind::ChooseFolder).first();
        QCOMPARE(picker.title, u"Please select folder:"_s);
        QCOMPARE(picker.defaultText, QString());
        QCOMPARE(f.setting(settings::kLastFolder), tree.root());
        QCOMPARE(f.button.lastFolder(), tree.root());
    }

    // The typed extension is neither trimmed nor stripped of a dot, so a leading blank or dot
    // matches nothing, "*" lists every file including README with no dot, and the text is saved
    // even when nothing is found.
    void extensionIsUsedAsTyped_data() {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("txt, any case") << u"txt"_s << QStringList{u"a.txt"_s, u"B.TXT"_s};
        QTest::newRow("star: every file")
            << u"*"_s << QStringList{u"a.txt"_s, u"B.TXT"_s, u"c.doc"_s, u"README"_s};
        QTest::newRow("leading blank") << u" txt"_s << QStringList{};
        QTest::newRow("leading dot") << u".txt"_s << QStringList{};
        QTest::newRow("no match") << u"pdf"_s << QStringList{};
    }
    void extensionIsUsedAsTyped() {
        QFETCH(QString, extension);
        QFETCH(QStringList, found);
        TempTree tree;
        tree.files({u"a.txt"_s, u"B.TXT"_s, u"c.doc"_s, u"README"_s});
        ScanFixture f;
        f.scan(extension, tree.root());
        QCOMPARE(f.paths(), tree.fullPaths(found));
        QCOMPARE(f.setting(settings::kExtension), extension);
        // The fake fails the test on any message: none is shown.
        QCOMPARE(f.desktop.callsOf(DesktopCall::Kind::Message).size(), 0);
    }

    // A name starting with "~" is skipped at any depth, a dot-file is skipped unless it is also
    // read-only as ".kept.txt" is, and a dot-folder is still entered, so ".config/inside.txt" is
    // listed.
    void hiddenAndTemporaryFiles() {
        TempTree tree;
        tree.files({u"~$report.txt"_s, u"~draft.txt"_s, u".plain.txt"_s, u".kept.txt"_s,
                    u"shown.txt"_s, u".config/inside.txt"_s, u".config/~skip.txt"_s});
        tree.readOnly(u".kept.txt"_s);  // hidden + read-only + archive: 35
        ScanFixture f;
        f.scan(u"txt"_s, tree.root());
        QCOMPARE(f.paths(),
                 tree.fullPaths({u".kept.txt"_s, u"shown.txt"_s, u".config/inside.txt"_s}));
    }

    void folderLinkLoopIsListedOnce() {
        TempTree tree;
        tree.files({u"top.txt"_s, u"a/f.txt"_s, u"b/g.txt"_s});
        // a/loop leads to the root and a/up to a itself, both ancestors of the folder holding the
        // link, so neither is entered; a/to-b is walked with a's other children, after b.
        tree.link(u"a/loop"_s, tree.root());
        tree.link(u"a/up"_s, tree.full(u"a"_s));
        // A link to a sister is no loop: its files are listed again through it.
        tree.link(u"a/to-b"_s, tree.full(u"b"_s));
        ScanFixture f;
        f.scan(u"txt"_s, tree.root());
        QCOMPARE(f.paths(),
                 tree.fullPaths({u"top.txt"_s, u"a/f.txt"_s, u"b/g.txt"_s, u"a/to-b/g.txt"_s}));
    }

    void loopBehindALinkStopsOneLevelDown() {
        // Started inside the loop's target: the link itself leads to a folder
        // that is no ancestor, its child is the starting folder again.
        TempTree tree;
        tree.files({u"start/s.txt"_s, u"side.txt"_s});
        tree.link(u"start/parent"_s, tree.root());
        ScanFixture f;
        // Expected: s.txt, then side.txt through the link; start/parent/start/s.txt never appears,
        // so the walk goes no deeper.
        f.scan(u"txt"_s, tree.full(u"start"_s));
        QCOMPARE(f.paths(), tree.fullPaths({u"start/s.txt"_s, u"start/parent/side.txt"_s}));
    }

    void deniedFoldersDropOut() {
        if (::geteuid() == 0) {
            QSKIP(
                "running as root, which may read every folder: permission denial cannot be "
                "tested here (vanishedFoldersDropOut covers the same drop-out path)");
        }
        TempTree tree;
        tree.files({u"a/a.txt"_s, u"denied1/d.txt"_s, u"denied1/sub/e.txt"_s, u"denied2/f.txt"_s,
                    u"z/z.txt"_s});
        // Write-only permission, with no read or execute, keeps the scan from listing denied1 and
        // denied2, so they and denied1/sub drop out while a and z, before and after them, are
        // still searched.
        QVERIFY(QFile::setPermissions(tree.full(u"denied1"_s), QFileDevice::WriteOwner));
        QVERIFY(QFile::setPermissions(tree.full(u"denied2"_s), QFileDevice::WriteOwner));
        ScanFixture f;
        f.scan(u"txt"_s, tree.root());
        // Read and execute are restored before the comparison so TempTree can delete these folders
        // even if the QCOMPARE fails and returns from the test.
        QFile::setPermissions(tree.full(u"denied1"_s), QFileDevice::ReadOwner |
                                                           QFileDevice::WriteOwner |
                                                           QFileDevice::ExeOwner);
        QFile::setPermissions(tree.full(u"denied2"_s), QFileDevice::ReadOwner |
                                                           QFileDevice::WriteOwner |
                                                           QFileDevice::ExeOwner);
        QCOMPARE(f.paths(), tree.fullPaths({u"a/a.txt"_s, u"z/z.txt"_s}));
    }

    // Folders that vanish between being found and being listed drop out with
    // everything below them, silently, and the folder after them is still
    // searched.
    void vanishedFoldersDropOut() {
        TempTree tree;
        tree.files({u"gone1/g.txt"_s, u"gone1/deep/h.txt"_s, u"gone2/i.txt"_s, u"keep/k.txt"_s,
                    u"keep/inner/j.txt"_s});
        ScanFixture f;
        int turn = 0;
        // Turn 1: the start; 2: before the root; 3: before gone1 is read; 4:
        // before gone2.
        f.desktop.duringProcessEvents = [&] {
            ++turn;
            if (turn == 3) {
                // Removing inside the turn means the folder was already found in the root's
                // listing but is gone when the scan goes to read it; keep and keep/inner are still
                // walked.
                tree.remove(u"gone1"_s);
            } else if (turn == 4) {
                tree.remove(u"gone2"_s);
            }
        };
        f.scan(u"txt"_s, tree.root());
        QCOMPARE(f.paths(), tree.fullPaths({u"keep/k.txt"_s, u"keep/inner/j.txt"_s}));
        // The vanished folders raise no message.
        QCOMPARE(f.desktop.callsOf(DesktopCall::Kind::Message).size(), 0);
    }

    void unicodeFolderNames() {
        TempTree tree;
        tree.files({u"Ünïcødé 日本/ü.txt"_s, u"Ελλάδα/α.txt"_s, u"notes \U0001F3B5/n.txt"_s});
        ScanFixture f;
        f.scan(u"txt"_s, tree.root());
        // Folders sort by upper-cased UTF-16 code units: "NOTES" begins below "Ü", which is below
        // the Greek capital, hence this order.
        QCOMPARE(f.paths(), tree.fullPaths({u"notes \U0001F3B5/n.txt"_s, u"Ünïcødé 日本/ü.txt"_s,
                                            u"Ελλάδα/α.txt"_s}));
    }

    // "\xff.txt", "\xfe.txt" and a real "\uFFFD.txt" are three files, each
    // listed by its own bytes; folders of such names are walked too.
    void namesThatAreNotUtf8KeepTheirBytes() {
        TempTree tree;
        for (const char* name : {"\xFF.txt", "\xFE.txt", "\xEF\xBF\xBD.txt", "\xFD/\xFC.txt",
                                 "\xED\xB0\x80/a.txt", "\xFB.doc"}) {
            // Each name is written as raw bytes; "\xFB.doc" is there to be excluded by the
            // extension.
            tree.bytesFile(name);
        }
        ScanFixture f;
        f.scan(u"txt"_s, tree.root());
        QCOMPARE(f.paths(), (QStringList{tree.bytesPath("\xFE.txt"), tree.bytesPath("\xFF.txt"),
                                         tree.bytesPath("\xEF\xBF\xBD.txt"),
                                         tree.bytesPath("\xED\xB0\x80/a.txt"),
                                         tree.bytesPath("\xFD/\xFC.txt")}));
        // Each listed path must reach an existing file, so the path carries the original bytes
        // back to the file system; ReadableText only makes the failure message printable.
        for (const QString& path : f.paths()) {
            QVERIFY2(IsExistingFile(path), qPrintable(ReadableText(path)));
        }
        QCOMPARE(f.desktop.callsOf(DesktopCall::Kind::Message).size(), 0);
    }

    void foldersWithBadNamesAreNotEntered() {
        TempTree tree;
        // Tab and "?" are bad characters per HasBadCharacters, so those folders are skipped with
        // all their files.
        tree.files({u"tab\tname/a.txt"_s, u"why?/b.txt"_s, u"fine/c.txt"_s});
        ScanFixture f;
        f.scan(u"txt"_s, tree.root());
        QCOMPARE(f.paths(), tree.fullPaths({u"fine/c.txt"_s}));
    }

    void pressingTwiceListsTwice() {
        TempTree tree;
        tree.files({u"a.txt"_s, u"s/b.txt"_s});
        ScanFixture f;
        f.scan(u"txt"_s, tree.root());
        // The second press appends to the list without clearing it, so every file appears twice,
        // in scan order.
        f.scan(u"txt"_s, tree.root());
        QCOMPARE(f.paths(), tree.fullPaths({u"a.txt"_s, u"s/b.txt"_s, u"a.txt"_s, u"s/b.txt"_s}));
        // The second press starts the picker where the first one ended.
        QCOMPARE(f.desktop.callsOf(DesktopCall::Kind::ChooseFolder).last().defaultText,
                 tree.root());
    }

    void cancelling_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("pickerShown");
        QTest::addColumn<QString>("extensionAfter");
        // An empty QString answer cancels; cancelling at the prompt keeps the stored "csv" and
        // shows no picker.
        QTest::newRow("cancel at the prompt") << QString() << false << u"csv"_s;
        // Cancelling at the picker comes after the typed "log" was saved, so the extension changes
        // although nothing is scanned.
        QTest::newRow("cancel at the picker") << u"log"_s << true << u"log"_s;
    }
    void cancelling() {
        QFETCH(QString, answer);
        QFETCH(bool, pickerShown);
        QFETCH(QString, extensionAfter);
        TempTree tree;
        tree.file(u"a.csv"_s);
        ScanFixture f;
        f.settings.WriteSetting(u"Extension"_s, u"csv"_s);
        f.settings.WriteSetting(u"LastFolder"_s, tree.root());
        QList<bool> busyAtTurns;
        f.desktop.duringProcessEvents = [&] { busyAtTurns << f.busy.isBusy(); };
        f.desktop.answerText(answer);
        if (pickerShown) {
            f.desktop.answerFolder(QString());
        }
        // PushButton3_Click runs the whole flow: the prompt, then the picker, then the scan.
        f.button.PushButton3_Click();
        QCOMPARE(f.desktop.callsOf(DesktopCall::Kind::AskText).first().defaultText, u"csv"_s);
        QCOMPARE(f.desktop.callsOf(DesktopCall::Kind::ChooseFolder).size(), pickerShown ? 1 : 0);
        QCOMPARE(f.setting(settings::kExtension), extensionAfter);
        QCOMPARE(f.setting(settings::kLastFolder), tree.root());
        QCOMPARE(f.list.count(), 0);
        // A cancelled press takes no window turn and never leaves busy set.
        QVERIFY(busyAtTurns.isEmpty());
        QVERIFY(!f.busy.isBusy());
    }

    void closingTheWindowStopsTheScan() {
        TempTree tree;
        tree.files({u"a.txt"_s, u"s/b.txt"_s, u"t/c.txt"_s});
        ScanFixture f;
        int turnsAfterClosing = 0;
        // The hook sets closing at the first turn; the scan must then stop with no further turn,
        // add none of the files found, and clear the busy state.
        f.desktop.duringProcessEvents = [&] {
            if (f.closing) {
                ++turnsAfterClosing;
            }
            f.closing = true;
        };
        f.scan(u"txt"_s, tree.root());
        QCOMPARE(turnsAfterClosing, 0);
        QCOMPARE(f.list.count(), 0);
        QVERIFY(!f.busy.isBusy());
    }

    void rootIsRecognised_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("root");
        QTest::newRow("root") << u"/"_s << true;
        // Joining the root with a separator gives "//", which still counts as the root; the empty
        // string does not.
        QTest::newRow("doubled by joining") << u"//"_s << true;
        QTest::newRow("folder") << u"/tmp/"_s << false;
        QTest::newRow("empty") << QString() << false;
    }
    void rootIsRecognised() {
        QFETCH(QString, folder);
        QFETCH(bool, root);
        // The rows are written with "/" and turned into the platform's separators before the
        // check.
        QCOMPARE(IsRootFolder(QDir::toNativeSeparators(folder)), root);
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication; the .moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(FolderScanTest)
#include "folder_scan_test.moc"
