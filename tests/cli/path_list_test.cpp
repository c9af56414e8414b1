/*
 * Tests PathList, which hands out one path per call to next() and then std::nullopt, reading
 * either a list named "-" through a given stream or a named file. PipedList feeds the bytes
 * through a pipe whose read end never waits, so each test decides exactly what is available when
 * next() runs. PathsOf writes every piece, ends the pipe and collects all paths for the
 * data-driven rows. The rows cover line lists (line ends, blank lines, a leading byte-order mark)
 * and NUL-separated lists. Other tests check the ListError messages, which count lines or names,
 * and the cap of kLongestPath bytes on one path.
 */
#include <QtTest>

#include <QTemporaryDir>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "cli/path_list.h"
#include "files/text_file.h"
#include "support/file_bytes.h"

using brindlewick::cli::ListError;
using brindlewick::cli::PathList;
using brindlewick::files::kChunkSize;

namespace {

// A list arriving through a pipe: the test writes its pieces whenever it
// likes. Reading it never waits: with nothing in the pipe a read fails, so a
// list that wanted more than it needs fails instead of hanging.
class PipedList {
public:
    PipedList() {
        int ends[2];
        if (::pipe(ends) == 0) {
            ::fcntl(ends[0], F_SETFL, O_NONBLOCK);
            // fdopen gives the read end to the FILE, so the destructor frees it through fclose
            // alone, while the write end stays a raw descriptor that close() can end early.
            reading_ = ::fdopen(ends[0], "rb");
            writer_ = ends[1];
        }
    }
    ~PipedList() {
        close();
        if (reading_ != nullptr) {
            std::fclose(reading_);
        }
    }
    PipedList(const PipedList&) = delete;
    PipedList& operator=(const PipedList&) = delete;

    std::FILE* stream() const { return reading_; }
    // True only when one call took every byte; the tests' pieces are small enough for that.
    bool write(const std::string& bytes) const {
        return ::write(writer_, bytes.data(), bytes.size()) == ssize_t(bytes.size());
    }
    // Only closing the write end lets the reader see end of file; until then an empty pipe is a
    // failed read. Setting -1 makes later calls, including the destructor's, do nothing.
    void close() {
        if (writer_ >= 0) {
            ::close(writer_);
            writer_ = -1;
        }
    }

private:
    std::FILE* reading_ = nullptr;
    int writer_ = -1;
};

// Every path of a whole list, each piece written before the first is asked for.
QList<QByteArray> PathsOf(const QList<QByteArray>& pieces, bool nulSeparated = false) {
    // Every piece is in the pipe and the writer closed before the first next(), so how the bytes
    // were split into pieces does not change what the reader sees.
    PipedList piped;
    for (const QByteArray& piece : pieces) {
        piped.write(piece.toStdString());
    }
    piped.close();
    PathList list("-", piped.stream(), nulSeparated);
    QList<QByteArray> paths;
    // The loop stops at the first nullopt; a ListError thrown here leaves PathsOf and fails the
    // row.
    while (const std::optional<std::string> path = list.next()) {
        paths << QByteArray::fromStdString(*path);
    }
    return paths;
}

}  // namespace

class PathListTest : public QObject {
    Q_OBJECT
private slots:
    void readsOnePathALine_data();
    void readsOnePathALine();
    void handsOutEachPathAsItsLineComes();
    void refusesTheLineWithANul();
    void readsNulSeparatedNamesByteForByte_data();
    void readsNulSeparatedNamesByteForByte();
    void refusesAnEmptyNulSeparatedName_data();
    void refusesAnEmptyNulSeparatedName();
    void keepsNoMoreOfALineThanAnyPath();
};

// Each row's pieces are concatenated into the pipe, and `paths` is the whole list expected from
// next().
void PathListTest::readsOnePathALine_data() {
    QTest::addColumn<QList<QByteArray>>("pieces");
    QTest::addColumn<QList<QByteArray>>("paths");
    const QList<QByteArray> ab{"a", "b"};
    QTest::newRow("LF") << QList<QByteArray>{"a\nb\n"} << ab;
    QTest::newRow("no LF after the last") << QList<QByteArray>{"a\nb"} << ab;
    QTest::newRow("CR LF") << QList<QByteArray>{"a\r\nb\r\n"} << ab;
    QTest::newRow("CR LF across two pieces") << QList<QByteArray>{"a\r", "\nb\r", "\n"} << ab;
    // Only a CR right before the LF is dropped; a lone CR stays part of the path, so "a\rb\n"
    // gives "a\rb".
    QTest::newRow("CR inside a path") << QList<QByteArray>{"a\rb\n"} << QList<QByteArray>{"a\rb"};
    // Empty lines and a line holding only CR LF are skipped rather than handed out as empty paths.
    QTest::newRow("blank lines") << QList<QByteArray>{"\n\na\n\r\n\nb\n\n"} << ab;
    QTest::newRow("path across pieces")
        << QList<QByteArray>{"a", "", "b/c", "\n"} << QList<QByteArray>{"ab/c"};
    QTest::newRow("byte-order mark") << QList<QByteArray>{"\xEF\xBB\xBF" "a\nb"} << ab;
    QTest::newRow("byte-order mark across pieces") << QList<QByteArray>{"\xEF", "\xBB",
                                                                        "\xBF"
                                                                        "a\nb"}
                                                   << ab;
    QTest::newRow("byte-order mark alone on its line")
        << QList<QByteArray>{"\xEF\xBB\xBF\r\na\nb"} << ab;
    // The byte-order mark is removed only at the very start of the list; after the first line its
    // bytes are kept as part of a name.
    QTest::newRow("byte-order mark later is a name")
        << QList<QByteArray>{"a\n\xEF\xBB\xBF" "b"}
        << QList<QByteArray>{"a", "\xEF\xBB\xBF" "b"};
    QTest::newRow("empty") << QList<QByteArray>{} << QList<QByteArray>{};
    QTest::newRow("only blank lines") << QList<QByteArray>{"\n\r\n\n"} << QList<QByteArray>{};
}

void PathListTest::readsOnePathALine() {
    QFETCH(QList<QByteArray>, pieces);
    QFETCH(QList<QByteArray>, paths);
    QCOMPARE(PathsOf(pieces), paths);
}

// A path is joined while the rest of its list is still being written.
void PathListTest::handsOutEachPathAsItsLineComes() {
    PipedList piped;
    PathList list("-", piped.stream());
    QVERIFY(piped.write("first\n"));
    // "first\n" is a whole line, so next() must return it without reading past it.
    QCOMPARE(list.next(), std::optional<std::string>("first"));
    QVERIFY(piped.write("\n\nsec"));
    QVERIFY(piped.write("ond\r\nthi"));
    // "second" ends with its CR LF, and "thi" stays held inside the list; per PipedList, one more
    // read here would find the pipe empty and fail.
    QCOMPARE(list.next(), std::optional<std::string>("second"));
    QVERIFY(piped.write("rd"));
    piped.close();
    // Once the writer is closed, the unended "thi" plus "rd" is the last path.
    QCOMPARE(list.next(), std::optional<std::string>("third"));
    QCOMPARE(list.next(), std::nullopt);
    // After the end of the list, every further call keeps returning nullopt.
    QCOMPARE(list.next(), std::nullopt);
}

// Lines before it are handed out as they come; the line with the NUL is named.
void PathListTest::refusesTheLineWithANul() {
    PipedList piped;
    // Lines: 1 is "a", 2 is a blank CR LF, and 3 is "b\0c" across the two writes, so the message
    // counts the skipped blank line as well.
    QVERIFY(piped.write(std::string("a\n\r\nb", 5)));
    QVERIFY(piped.write(std::string("\0c\nd\n", 5)));
    piped.close();
    PathList fromPipe("-", piped.stream());
    QCOMPARE(fromPipe.next(), std::optional<std::string>("a"));
    try {
        fromPipe.next();
        QFAIL("a line with a NUL was read");
    } catch (const ListError& error) {
        QCOMPARE(error.message,
                 std::string("file list -, line 3: a path cannot contain a NUL byte"));
    }
}

// What a line list drops or skips is part of a name between NULs.
void PathListTest::readsNulSeparatedNamesByteForByte_data() {
    QTest::addColumn<QList<QByteArray>>("pieces");
    QTest::addColumn<QList<QByteArray>>("paths");
    using Bytes = QList<QByteArray>;
    // Turns each '|' into a NUL byte, so "a|b|" becomes a, NUL, b, NUL.
    const auto nul = [](const char* text) { return QByteArray(text).replace('|', '\0'); };
    QTest::newRow("NUL after each") << Bytes{nul("a|b|")} << Bytes{"a", "b"};
    QTest::newRow("no NUL after the last") << Bytes{nul("a|b")} << Bytes{"a", "b"};
    QTest::newRow("LF inside a name") << Bytes{nul("a\nb|c\n|")} << Bytes{"a\nb", "c\n"};
    QTest::newRow("CR LF kept") << Bytes{nul("a\r\n|")} << Bytes{"a\r\n"};
    QTest::newRow("blank name kept") << Bytes{nul(" |\n|")} << Bytes{" ", "\n"};
    QTest::newRow("not UTF-8") << Bytes{nul("\xff\xfe.txt|caf\xe9|")}
                               << Bytes{"\xff\xfe.txt", "caf\xe9"};
    QTest::newRow("byte-order mark kept") << Bytes{nul("\xEF\xBB\xBF"
                                                       "a|")}
                                          << Bytes{
                                                 "\xEF\xBB\xBF"
                                                 "a"};
    QTest::newRow("name across pieces")
        << Bytes{"a", "", nul("b|c"), nul("d|")} << Bytes{"ab", "cd"};
    // A NUL alone at the end closes the last name and adds no empty name after it.
    QTest::newRow("NUL alone in the last piece") << Bytes{"a\nb", nul("|")} << Bytes{"a\nb"};
    QTest::newRow("empty") << Bytes{} << Bytes{};
}

void PathListTest::readsNulSeparatedNamesByteForByte() {
    QFETCH(QList<QByteArray>, pieces);
    QFETCH(QList<QByteArray>, paths);
    QCOMPARE(PathsOf(pieces, true), paths);
}

// An empty name is a fault in what wrote the list, not a name to pass over.
void PathListTest::refusesAnEmptyNulSeparatedName_data() {
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<int>("namesBefore");
    QTest::addColumn<QString>("message");
    QTest::newRow("two NULs in a row")
        << QByteArray("a\0\0b\0", 5) << 1 << u"file list -, name 2: a file name cannot be empty"_qs;
    QTest::newRow("NUL first") << QByteArray("\0a", 2) << 0
                               << u"file list -, name 1: a file name cannot be empty"_qs;
}

void PathListTest::refusesAnEmptyNulSeparatedName() {
    QFETCH(QByteArray, list);
    QFETCH(int, namesBefore);
    QFETCH(QString, message);
    PipedList piped;
    QVERIFY(piped.write(list.toStdString()));
    piped.close();
    PathList fromPipe("-", piped.stream(), true);
    // Reads the good names before the empty one, each of which must be there.
    for (int i = 0; i < namesBefore; ++i) {
        QVERIFY(fromPipe.next());
    }
    try {
        fromPipe.next();
        QFAIL("an empty name was read");
    } catch (const ListError& error) {
        // startsWith lets the message carry more text after the expected part.
        QVERIFY2(QString::fromStdString(error.message).startsWith(message), error.message.c_str());
    }
}

// The first part of an overlong line stands for it, to fail as a name too long.
void PathListTest::keepsNoMoreOfALineThanAnyPath() {
    const QTemporaryDir folder;
    const std::string name = folder.filePath(u"list.txt"_qs).toStdString();
    const std::size_t longest = PathList::kLongestPath;
    // The first line is kChunkSize + 5 bytes beyond the limit, so cutting it takes more than one
    // chunk. The last line is exactly kLongestPath bytes and has no line end.
    brindlewick::testing::WriteBytes(name, std::string(longest + kChunkSize + 5, 'x') +
                                               "\r\nnext\n" + std::string(longest, 'y'));
    // With a null stream, the list is read from the file of that name.
    PathList list(name, nullptr);
    // Only the first kLongestPath bytes of the overlong line come back; the rest of it up to the
    // CR LF is dropped, so "next" follows.
    QCOMPARE(list.next(), std::optional<std::string>(std::string(longest, 'x')));
    QCOMPARE(list.next(), std::optional<std::string>("next"));
    QCOMPARE(list.next(), std::optional<std::string>(std::string(longest, 'y')));
    QCOMPARE(list.next(), std::nullopt);
}

QTEST_APPLESS_MAIN(PathListTest)
#include "path_list_test.moc"
