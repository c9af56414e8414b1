/*
 * Checks that text files are read in fixed 65536-byte chunks, written byte for byte through a
 * temporary file that replaces the target only on success, and reported with path and reason when
 * reading or writing fails. It also checks that joining a file gives the same text whether the
 * bytes come whole or in chunks. Before each run, init gives the test a fresh temporary folder,
 * and file() builds paths inside it. The helpers gather chunk sizes, join files through one
 * JoinRun into a string, and count folder entries. The entry count is how the tests show that no
 * temporary file is left beside a target.
 */
#include <QtTest>

#include <QTemporaryDir>
#include <filesystem>
#include <string>
#include <vector>

#include "files/atomic_file_sink.h"
#include "files/file_error.h"
#include "files/text_file.h"
#include "files/utf8_path.h"
#include "join/join_run.h"
#include "join/text_joiner.h"
#include "support/file_bytes.h"

using namespace brindlewick::files;
using namespace brindlewick::join;
namespace fs = std::filesystem;

using brindlewick::testing::ReadBytes;
using brindlewick::testing::WriteBytes;

namespace {

// Records only the length of each chunk the reader hands over. An empty file still yields one
// chunk of size 0, as the "empty" row expects.
std::vector<std::size_t> ChunkSizes(const fs::path& path) {
    std::vector<std::size_t> sizes;
    ReadTextFileChunks(path, [&](std::string_view chunk) { sizes.push_back(chunk.size()); });
    return sizes;
}

// Joins the inputs in order through a single run, so state such as groups carries from one file to
// the next. The string is read only after finish, once every input has been joined.
std::string JoinFiles(const std::vector<fs::path>& inputs, const JoinSettings& settings) {
    std::string joined;
    StringSink sink(joined);
    JoinRun run(sink);
    for (const auto& input : inputs) {
        run.joinFile(input, settings);
    }
    run.finish();
    return joined;
}

// Counts only the entries directly inside the folder, without descending. A stray temporary file
// left by a write makes this number too large.
std::size_t EntriesIn(const fs::path& folder) {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

}  // namespace

class TextFileTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init before each run, including each data row. Replacing the pointer destroys
    // the previous QTemporaryDir, which removes its folder and files, so every run starts empty.
    void init() { folder_ = std::make_unique<QTemporaryDir>(); }

    void readsInChunks_data();
    void readsInChunks();
    void readFailuresNameTheFile();
    void readsTheSizeItHadWhenOpened_data();
    void readsTheSizeItHadWhenOpened();
    void roundTripIsByteForByte();
    void writingEmptyTextMakesEmptyFile();
    void failedWriteLeavesTargetAlone_data();
    void failedWriteLeavesTargetAlone();
    void unfinishedOutputIsDiscarded();

    void chunkBoundariesAreInvisible_data();
    void chunkBoundariesAreInvisible();
    void groupsRestartWithEveryFile();

private:
    // The folder's QString path goes through UTF-8 into a filesystem path, so a folder name
    // outside ASCII keeps its characters.
    fs::path file(const char* name) const {
        return PathFromUtf8(folder_->path().toStdString()) / name;
    }
    std::unique_ptr<QTemporaryDir> folder_;
};

void TextFileTest::readsInChunks_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<QList<int>>("chunks");
    // With 65536-byte chunks, 65537 bytes give a second chunk of 1. The size 2 * 65536 + 10 =
    // 131082 gives 65536, 65536 and 10.
    QTest::newRow("empty") << 0 << QList<int>{0};
    QTest::newRow("one byte") << 1 << QList<int>{1};
    QTest::newRow("exactly one chunk") << 65536 << QList<int>{65536};
    QTest::newRow("one byte more") << 65537 << QList<int>{65536, 1};
    QTest::newRow("three chunks") << 2 * 65536 + 10 << QList<int>{65536, 65536, 10};
}

void TextFileTest::readsInChunks() {
    QFETCH(int, size);
    QFETCH(QList<int>, chunks);
    WriteBytes(file("in.txt"), std::string(static_cast<std::size_t>(size), 'x'));

    // Widens the Qt list of ints to size_t, so it compares directly with what ChunkSizes returns.
    std::vector<std::size_t> expected(chunks.begin(), chunks.end());
    QCOMPARE(ChunkSizes(file("in.txt")), expected);
}

void TextFileTest::readFailuresNameTheFile() {
    const fs::path missing = file("missing.txt");
    try {
        ChunkSizes(missing);
        QFAIL("a missing file was read");
    } catch (const FileError& error) {
        // The error keeps the path as UTF-8 and the reason as the system's message text. what()
        // joins them as "path: reason".
        QCOMPARE(error.path(), Utf8FromPath(missing));
        QCOMPARE(error.reason(), std::string("No such file or directory"));
        QCOMPARE(std::string(error.what()), Utf8FromPath(missing) + ": No such file or directory");
    }
    // A folder opens like a file on some systems; it must still fail, and give no chunk.
    QVERIFY_THROWS_EXCEPTION(FileError, ChunkSizes(folder_->path().toStdString()));
}

void TextFileTest::readsTheSizeItHadWhenOpened_data() {
    QTest::addColumn<std::string>("before");
    QTest::addColumn<std::string>("read");
    // One byte past a chunk, so the first read fills the buffer and a second read is needed before
    // the end.
    const std::string chunkAndOne(kChunkSize + 1, 'x');
    QTest::newRow("grows") << std::string("abc") << std::string("abc");
    QTest::newRow("grows past a chunk") << chunkAndOne << chunkAndOne;
    // Files that claim size 0, as those in /proc do, are read to their end.
    QTest::newRow("empty when opened") << std::string() << std::string("more");
}

// Bytes added once the file is open are not read, unless it was empty.
void TextFileTest::readsTheSizeItHadWhenOpened() {
    QFETCH(std::string, before);
    QFETCH(std::string, read);
    const fs::path path = file("in.txt");
    WriteBytes(path, before);
    std::optional<RegularFile> seen;
    ReadCallbacks callbacks;
    // Runs once the file is open and its size is known. It saves the reported RegularFile and
    // appends "more" through a separate stream before any chunk is read.
    callbacks.opened = [&](const std::optional<RegularFile>& regular) {
        seen = regular;
        std::FILE* const appending = std::fopen(path.string().c_str(), "ab");
        std::fputs("more", appending);
        std::fclose(appending);
    };
    std::string got;
    // The caller supplies the chunk buffer itself for this overload.
    std::vector<char> buffer(kChunkSize);
    ReadTextFileChunks(path, buffer, callbacks, [&](std::string_view chunk) { got += chunk; });
    QVERIFY(got == read);
    QVERIFY(seen);
    // The size reported when opened is the length before the append. For the empty row this is 0,
    // yet "more" is still read, because a zero size means reading to the end.
    QCOMPARE(seen->size, std::uint64_t{before.size()});
}

void TextFileTest::roundTripIsByteForByte() {
    // The literal is split so the hex escape of the mark does not swallow the following "a". The
    // explicit length keeps the embedded NUL and the bytes after it.
    std::string bytes(
        "\xEF\xBB\xBF"
        "a\r\nb\n\rc\0d\xFF",
        14);
    // Adds every byte value repeatedly, 70000 bytes in all, so the content runs past one
    // 65536-byte chunk.
    for (int i = 0; i < 70000; ++i) {
        bytes += static_cast<char>(i % 256);
    }
    WriteTextFile(bytes, file("out.txt"));
    std::string read;
    ReadTextFileChunks(file("out.txt"), [&](std::string_view chunk) { read += chunk; });
    QCOMPARE(read, bytes);
    // Reads through the chunked reader and through a plain byte read, so both paths see the same
    // bytes.
    QCOMPARE(ReadBytes(file("out.txt")), bytes);
}

void TextFileTest::writingEmptyTextMakesEmptyFile() {
    WriteBytes(file("out.txt"), "old contents");
    // Writing empty text replaces an existing file with an empty one rather than removing it. The
    // single folder entry shows no temporary file remains.
    WriteTextFile("", file("out.txt"));
    QVERIFY(fs::exists(file("out.txt")));
    QCOMPARE(fs::file_size(file("out.txt")), std::uintmax_t{0});
    QCOMPARE(EntriesIn(folder_->path().toStdString()), std::size_t{1});
}

void TextFileTest::failedWriteLeavesTargetAlone_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("reason");
    // Three targets that cannot be written: one whose parent folder is missing, a read-only file,
    // and an existing folder. Each expects the matching system message as the reason.
    QTest::newRow("missing folder")
        << u"no-such-folder/out.txt"_qs << u"No such file or directory"_qs;
    QTest::newRow("read-only file") << u"readonly.txt"_qs << u"Permission denied"_qs;
    QTest::newRow("a folder") << u"sub"_qs << u"Is a directory"_qs;
}

void TextFileTest::failedWriteLeavesTargetAlone() {
    QFETCH(QString, target);
    QFETCH(QString, reason);
    // Every row sets up both readonly.txt and sub, so the folder should still hold exactly those
    // two entries after the failed write.
    WriteBytes(file("readonly.txt"), "keep me");
    fs::permissions(file("readonly.txt"), fs::perms::owner_read);
    fs::create_directory(file("sub"));
    const fs::path path = file(target.toUtf8().constData());

    try {
        WriteTextFile("new", path);
        QFAIL("the write succeeded");
    } catch (const WriteError& error) {
        QCOMPARE(QString::fromStdString(error.reason()), reason);
        // The error names the target path given, not any temporary file used on the way.
        QCOMPARE(error.path(), Utf8FromPath(path));
    }
    QCOMPARE(ReadBytes(file("readonly.txt")), std::string("keep me"));
    QCOMPARE(EntriesIn(folder_->path().toStdString()), std::size_t{2});
}

void TextFileTest::unfinishedOutputIsDiscarded() {
    WriteBytes(file("out.txt"), "previous");
    {
        AtomicFileSink sink(file("out.txt"));
        sink.write("half of the new text");
        // Abandoned without commit, as when a run fails or is stopped.
    }
    // Dropping an AtomicFileSink without committing leaves the old target untouched and removes
    // its partial output. That is why exactly one entry remains.
    QCOMPARE(ReadBytes(file("out.txt")), std::string("previous"));
    QCOMPARE(EntriesIn(folder_->path().toStdString()), std::size_t{1});
}

void TextFileTest::chunkBoundariesAreInvisible_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<std::string>("text");
    // 65535 filler bytes put the next byte in the last position of the first 65536-byte chunk. For
    // example, the CR lands at offset 65535 and its LF opens the second chunk.
    const std::string filler(65535, 'a');

    QTest::newRow("line across the boundary") << 0 << filler + "bc\r\nd";
    QTest::newRow("CR LF split by the boundary") << 3 << filler + "\r\nx\r\n\r\ny";
    QTest::newRow("group of lines across the boundary")
        << 1 << std::string(65533, '\n') + "a\nb\nc\nd\ne";
    QTest::newRow("group of characters across the boundary") << 2 << filler + "bcdefg\r\nhij";
    // The three-byte UTF-8 character starts at offset 65535, so its bytes fall into two chunks.
    QTest::newRow("UTF-8 character split by the boundary") << 2
                                                           << filler +
                                                                  "\xE2\x82\xAC"
                                                                  "abc";
}

// However a file is read, it is joined as one text.
void TextFileTest::chunkBoundariesAreInvisible() {
    QFETCH(int, mode);
    QFETCH(std::string, text);
    WriteBytes(file("in.txt"), text);
    // Every row joins with "," and a count of 4. Only the mode and the text differ.
    const JoinSettings settings{static_cast<JoinMode>(mode), ",", 4};

    // JoinChunk joins the whole text in one call, which is the result a chunked file read must
    // match.
    QCOMPARE(JoinFiles({file("in.txt")}, settings),
             JoinChunk(text, settings.mode, settings.separator, settings.count));
}

void TextFileTest::groupsRestartWithEveryFile() {
    // The empty file sits between two others to show it adds no output and disturbs no group.
    WriteBytes(file("one.txt"), "a\nb\nc");
    WriteBytes(file("empty.txt"), "");
    WriteBytes(file("two.txt"), "d\ne");
    const JoinSettings settings{JoinMode::EveryXLines, ",", 2};

    // Each file counts its lines from zero. one.txt gives "a,b," and a break, then "c," with no
    // break because its group is unfinished. The empty file adds nothing. two.txt's "d,e," fill a
    // fresh group and break. The repeated one.txt gives its own output again.
    QCOMPARE(
        JoinFiles({file("one.txt"), file("empty.txt"), file("two.txt"), file("one.txt")}, settings),
        std::string("a,b,\r\nc,d,e,\r\na,b,\r\nc,"));
}

QTEST_APPLESS_MAIN(TextFileTest)
#include "text_file_test.moc"
