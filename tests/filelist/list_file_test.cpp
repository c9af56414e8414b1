// The file list as a list file: what Save List writes, Open List and the
// command line's --files-from read back as the same paths, byte for byte.

#include <QtTest>

#include <cstdio>
#include <string>
#include <variant>

#include "cli/path_list.h"
#include "filelist/list_file.h"
#include "platform/native_path.h"
#include "support/file_bytes.h"
#include "support/test_folder.h"

using namespace Qt::StringLiterals;
using namespace brindlewick;
using filelist::PathListBytes;
using filelist::PathListReader;
using filelist::UnlistablePath;
using platform::PathFromNativeBytes;

namespace {

// Turns raw native byte strings into QStrings the way the list reads them, so rows can name paths
// by their bytes, including bytes that are not UTF-8.
QStringList Paths(const std::vector<std::string>& bytes) {
    QStringList paths;
    for (const std::string& path : bytes) {
        paths << PathFromNativeBytes(path);
    }
    return paths;
}

// What `brindlewick-join --files-from FILE` reads from these bytes.
QStringList CommandLineReads(const std::string& bytes) {
    // Writes the bytes to a file in a fresh test folder and reads it with the command line's
    // reader until next() returns an empty optional.
    const testing::TestFolder folder;
    const std::filesystem::path list = folder.root() / "list.txt";
    testing::WriteBytes(list, bytes);
    cli::PathList reader(list.native(), nullptr);
    QStringList paths;
    while (const std::optional<std::string> path = reader.next()) {
        paths << PathFromNativeBytes(*path);
    }
    return paths;
}

// The reader given the bytes one at a time, as pieces may split them anywhere.
std::variant<QStringList, PathListReader::NulLine> ReadBytewise(const std::string& bytes) {
    // Feeding the reader one byte at a time tries every split point. When take() returns false,
    // feeding stops and finish() reports either the paths or the NulLine.
    PathListReader reader;
    for (const char byte : bytes) {
        if (!reader.take(std::string_view(&byte, 1))) {
            break;
        }
    }
    return reader.finish();
}

}  // namespace

class ListFileTest : public QObject {
    Q_OBJECT
private slots:
    void everyListablePathReadsBackExactly_data() {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QByteArray>("bytes");
        // An empty list writes no bytes at all. Every other list writes each path on its own line,
        // ending in LF.
        QTest::newRow("none") << QStringList() << QByteArray();
        QTest::newRow("plain") << Paths({"/a/b.txt", "/c.txt"}) << "/a/b.txt\n/c.txt\n"_ba;
        QTest::newRow("not UTF-8, twice alike")
            << Paths({"/d/\xFF.txt", "/d/\xFE.txt", "/d/\xEF\xBF\xBD.txt"})
            << "/d/\xFF.txt\n/d/\xFE.txt\n/d/\xEF\xBF\xBD.txt\n"_ba;
        // Leading and trailing blanks and a tab are written and read back unchanged, so the reader
        // must not trim.
        QTest::newRow("blanks and a tab kept") << Paths({" /lead", "/trail ", "/in side\t.txt"})
                                               << " /lead\n/trail \n/in side\t.txt\n"_ba;
        // A CR inside a name is kept, since only a CR directly before the LF is taken as part of a
        // line ending.
        QTest::newRow("a CR inside a name") << Paths({"/a\rb"}) << "/a\rb\n"_ba;
        // A reader drops a byte-order mark that starts the list: one more goes first.
        QTest::newRow("first name begins with a byte-order mark")
            << Paths({"\xEF\xBB\xBFname",
                      "\xEF\xBB\xBF"
                      "second"})
            << "\xEF\xBB\xBF\xEF\xBB\xBFname\n\xEF\xBB\xBFsecond\n"_ba;
        // Duplicates are written as they stand; nothing is merged.
        QTest::newRow("the same path twice") << Paths({"/x", "/x"}) << "/x\n/x\n"_ba;
    }
    // The same list must pass three ways: the exact bytes written, the bytewise reader and the
    // command-line reader.
    void everyListablePathReadsBackExactly() {
        QFETCH(QStringList, paths);
        QFETCH(QByteArray, bytes);
        const auto written = PathListBytes(paths);
        QVERIFY(std::holds_alternative<std::string>(written));
        const std::string& list = std::get<std::string>(written);
        QCOMPARE(QByteArray::fromStdString(list), bytes);

        const auto read = ReadBytewise(list);
        QVERIFY(std::holds_alternative<QStringList>(read));
        QCOMPARE(std::get<QStringList>(read), paths);
        QCOMPARE(CommandLineReads(list), paths);
    }

    void aPathThatCannotBeALineRefusesTheList_data() {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("reason");
        QTest::newRow("line break")
            << Paths({"/ok", "/a\nb", "/c\nd"}) << u"/a\nb"_s << u"line break"_s;
        QTest::newRow("ends with CR")
            << Paths({"/ok", "/name\r"}) << u"/name\r"_s << u"carriage return"_s;
    }
    void aPathThatCannotBeALineRefusesTheList() {
        QFETCH(QStringList, paths);
        QFETCH(QString, refused);
        QFETCH(QString, reason);
        const auto written = PathListBytes(paths);
        QVERIFY(std::holds_alternative<UnlistablePath>(written));
        QCOMPARE(std::get<UnlistablePath>(written).path, refused);
        // Only part of the reason text is checked, so the wording around it can change.
        QVERIFY2(std::get<UnlistablePath>(written).reason.contains(reason),
                 qPrintable(std::get<UnlistablePath>(written).reason));
    }

    // Lists made elsewhere read as the command line reads them.
    void listsFromElsewhereReadAsTheCommandLineReadsThem_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("paths");
        QTest::newRow("CR LF") << "/a\r\n/b\r\n"_ba << QStringList{u"/a"_s, u"/b"_s};
        // Empty lines, and a line holding only CR, give no path.
        QTest::newRow("blank lines skipped")
            << "\n/a\n\r\n\n/b"_ba << QStringList{u"/a"_s, u"/b"_s};
        // Only a byte-order mark at the very start is dropped; one at the start of a later line
        // stays part of that path.
        QTest::newRow("byte-order mark at the start only")
            << "\xEF\xBB\xBF/a\n\xEF\xBB\xBF/b\n"_ba
            << QStringList{u"/a"_s, PathFromNativeBytes("\xEF\xBB\xBF/b")};
        QTest::newRow("no LF at the end") << "/a\n/b"_ba << QStringList{u"/a"_s, u"/b"_s};
        // A lone CR at the end is taken as a line ending, so it does not become part of the path.
        QTest::newRow("CR alone at the end") << "/a\r"_ba << QStringList{u"/a"_s};
    }
    void listsFromElsewhereReadAsTheCommandLineReadsThem() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, paths);
        const auto read = ReadBytewise(bytes.toStdString());
        QVERIFY(std::holds_alternative<QStringList>(read));
        QCOMPARE(std::get<QStringList>(read), paths);
        QCOMPARE(CommandLineReads(bytes.toStdString()), paths);
    }

    void aNulRefusesTheListByItsLine() {
        // The explicit length of 14 keeps the bytes after the embedded NUL; the NUL is on the
        // third line, counted from 1.
        const std::string bytes("/a\n/b\n/c\0d\n/e\n", 14);
        const auto read = ReadBytewise(bytes);
        QVERIFY(std::holds_alternative<PathListReader::NulLine>(read));
        QCOMPARE(std::get<PathListReader::NulLine>(read).line, 3);
    }

    // A relative path in a list names a file beside the list, wherever the program runs.
    void relativePathsAreTakenFromTheListsFolder() {
        const testing::TestFolder folder;
        const std::string root = folder.root().native();
        // The "./" prefix is dropped, the subfolder path keeps its raw byte, and an absolute path
        // is left as it is.
        testing::WriteBytes(folder.root() / "list.txt", "./a.txt\nsub/\xFF.txt\n/abs\n");
        const auto read = filelist::ReadPathList(PathFromNativeBytes(root + "/list.txt"));
        QVERIFY(std::holds_alternative<QStringList>(read));
        QCOMPARE(std::get<QStringList>(read),
                 Paths({root + "/a.txt", root + "/sub/\xFF.txt", "/abs"}));
    }
};

// Needs no widgets, so runs without a GUI application.
QTEST_GUILESS_MAIN(ListFileTest)
#include "list_file_test.moc"
