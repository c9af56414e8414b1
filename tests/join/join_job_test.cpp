/*
 * Tests JoinJob, which joins a series of inputs (files, FIFOs, caller streams) into one output (a
 * file, a caller's stream or a caller's ByteSink). RunJob wires every JoinJob callback to an
 * Observed record, and can cancel through Stops or act mid-run through a Script. Each test checks
 * the outcome plus what the callbacks saw. File outputs must keep their old text ("previous") and
 * leave no extra entry in the folder whenever nothing is written. On Linux, fopencookie streams
 * fail on demand to check that a partly read input is taken back.
 */
#include <QtTest>

#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <tuple>
#include <vector>

#include "files/file_error.h"
#include "files/open_file.h"
#include "files/text_file.h"
#include "files/utf8_path.h"
#include "join/join_job.h"
#include "join/text_joiner.h"
#include "support/file_bytes.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace brindlewick::files;
using namespace brindlewick::join;
using namespace Qt::StringLiterals;
namespace fs = std::filesystem;

// Lets JoinSettings be a QTest data column, which the QFETCH calls in the items, headers and
// failed-input tests need.
Q_DECLARE_METATYPE(JoinSettings)

namespace {

using Status = JoinOutcome::Status;

#ifdef __linux__
// A stream that gives `size` bytes of 'y' and then fails, like a disk that
// stops answering halfway through a file.
class FailingSource {
public:
    // The stream's cookie is this object's address, so the object must stay put while the stream
    // lives; that is why copying is deleted below.
    explicit FailingSource(std::uint64_t size) : remaining_(size) {
        // Only read is set; the zeroed write, seek and close members leave the stream read-only
        // and without seeking.
        cookie_io_functions_t functions{};
        functions.read = &FailingSource::read;
        stream_ = fopencookie(this, "r", functions);
    }
    // Closing the stream is the only cleanup, since the object owns nothing else.
    ~FailingSource() { std::fclose(stream_); }
    FailingSource(const FailingSource&) = delete;
    FailingSource& operator=(const FailingSource&) = delete;
    std::FILE* stream() const { return stream_; }

private:
    // Hands out at most `size` bytes per call until `remaining_` is spent. After that every call
    // sets EIO and returns -1, which reaches the reader as a stream error rather than end of file.
    // Example: size 100 with requests of 64 gives 64, then 36, then a failure.
    static ssize_t read(void* cookie, char* buffer, std::size_t size) {
        auto* self = static_cast<FailingSource*>(cookie);
        // A zero start size fails on the very first read, giving no bytes at all.
        if (self->remaining_ == 0) {
            errno = EIO;
            return -1;
        }
        // The min is taken in 64 bits before narrowing, so a remaining count above SIZE_MAX cannot
        // wrap.
        const std::size_t given =
            static_cast<std::size_t>(std::min<std::uint64_t>(size, self->remaining_));
        std::memset(buffer, 'y', given);
        self->remaining_ -= given;
        return static_cast<ssize_t>(given);
    }

    // Bytes still to give before the failure.
    std::uint64_t remaining_;
    std::FILE* stream_;
};

// A stream that gives `text` and then fails, so what it joined must go again.
class TextThenFailure {
public:
    // Same cookie scheme as FailingSource: `this` is the cookie, so the object must not be copied
    // or moved while the stream is open.
    explicit TextThenFailure(std::string text) : text_(std::move(text)) {
        cookie_io_functions_t functions{};
        functions.read = &TextThenFailure::read;
        stream_ = fopencookie(this, "r", functions);
    }
    ~TextThenFailure() { std::fclose(stream_); }
    TextThenFailure(const TextThenFailure&) = delete;
    TextThenFailure& operator=(const TextThenFailure&) = delete;
    std::FILE* stream() const { return stream_; }

private:
    // Gives out `text_` front to back, dropping each handed-out part. Once the text is empty,
    // every call fails with EIO, so an empty start text fails at once.
    static ssize_t read(void* cookie, char* buffer, std::size_t size) {
        auto* self = static_cast<TextThenFailure*>(cookie);
        if (self->text_.empty()) {
            errno = EIO;
            return -1;
        }
        const std::size_t given = std::min(size, self->text_.size());
        std::memcpy(buffer, self->text_.data(), given);
        // Erasing from the front makes the next call go on where this one stopped.
        self->text_.erase(0, given);
        return static_cast<ssize_t>(given);
    }

    std::string text_;
    std::FILE* stream_;
};
#endif

// Two and a half chunks, so a reader taking kChunkSize at a time sees three pieces: C, C and C/2.
// The progress and cancel tests count on that.
constexpr std::size_t kBigSize = 2 * kChunkSize + kChunkSize / 2;
const JoinSettings kPlus{JoinMode::AllLinesIntoOne, "+", 0};

// What the job told its callbacks, besides its outcome.
struct Observed {
    // Filled from run()'s return value once the job ends.
    JoinOutcome outcome;
    // Index of each beginInput call, including ones answered with cancel or NoMoreInputs.
    std::vector<std::size_t> begun;
    QStringList failed;  // paths as UTF-8
    // Parallel to `failed` and `reasons`: one entry per inputFailed call, in call order.
    std::vector<std::size_t> failedAt;
    QStringList reasons;
    // Copy of each progress report, in call order; its size also numbers the calls.
    std::vector<JoinProgress> progress;
    struct Utf16Input {
        std::size_t index;
        QString path;
        Utf16Mark mark;
        // How many progress calls had come before this one, so a test can place the UTF-16 notice
        // between pieces.
        std::size_t progressCallsBefore;
    };
    std::vector<Utf16Input> utf16Inputs;
};

// An empty optional never compares equal to an index, so a default Stops never cancels.
struct Stops {
    std::optional<std::size_t> atInput;  // beginInput gives nothing for this index
    std::optional<std::size_t> atPiece;  // progress returns false on this call (from 0)
};

// What the test does during a run besides stopping it.
struct Script {
    // False: run() without a count, and NoMoreInputs after the last turn.
    bool countKnown = true;
    // Called first thing in every progress call.
    std::function<void(const JoinProgress&)> duringProgress;
};

// Runs one JoinJob with callbacks that record into an Observed. A stop can answer beginInput with
// nullopt or make progress return false, and the script can act at each progress call. The lambdas
// capture locals by reference, which holds because the job runs to completion before RunJob
// returns. An exception from run() passes straight through.
Observed RunJob(const JoinOutput& output, const std::vector<JoinTurn>& turns, Stops stops = {},
                const Script& script = {}) {
    Observed seen;
    JoinJob::Callbacks callbacks;
    callbacks.beginInput = [&](std::size_t index) -> NextInput {
        seen.begun.push_back(index);
        // Checked before the count test, so a stop at index turns.size() still cancels when the
        // count is unknown.
        if (stops.atInput == index) {
            return std::nullopt;
        }
        if (!script.countKnown && index == turns.size()) {
            return NoMoreInputs{};
        }
        // at() throws if the job asks past the list while the count is known. That never happens
        // when run() is given turns.size().
        return turns.at(index);
    };
    // The hook runs before the report is recorded, so anything it changes is in place before the
    // job goes on reading.
    callbacks.progress = [&](const JoinProgress& progress) {
        if (script.duringProgress) {
            script.duringProgress(progress);
        }
        seen.progress.push_back(progress);
        // The index of this call is size()-1 after the push; returning false on that index asks
        // the job to stop. Example: atPiece 1 lets the first call pass and cancels on the second.
        return stops.atPiece != seen.progress.size() - 1;
    };
    callbacks.inputFailed = [&](std::size_t index, const FileError& error) {
        seen.failedAt.push_back(index);
        seen.failed << QString::fromStdString(error.path());
        seen.reasons << QString::fromStdString(error.reason());
    };
    // The number of progress calls so far is stored, so a test can check that the notice comes
    // before the first progress call of that input.
    callbacks.utf16Input = [&](std::size_t index, const fs::path& path, Utf16Mark mark) {
        seen.utf16Inputs.push_back(
            {index, QString::fromStdString(Utf8FromPath(path)), mark, seen.progress.size()});
    };
    JoinJob job(output, std::move(callbacks));
    // With no count, only the NoMoreInputs answer from beginInput ends the input list.
    seen.outcome = script.countKnown ? job.run(turns.size()) : job.run();
    return seen;
}

}  // namespace

// Each slot gets a fresh temporary folder from init(). The helpers below build paths inside that
// folder and read or write its files.
class JoinJobTest : public QObject {
    Q_OBJECT
private slots:
    void init();

    void joinsReadableInputsInOrder_data();
    void joinsReadableInputsInOrder();
    void unwritableOutputReadsNothing_data();
    void unwritableOutputReadsNothing();
    void cancelLeavesNothingBehind_data();
    void cancelLeavesNothingBehind();
    void progressGrowsWithEveryPiece();
    void streamOutput_data();
    void streamOutput();
    void inputFailingPartwayIsTakenBack_data();
    void inputFailingPartwayIsTakenBack();
    void runsUntilNoMoreInputs_data();
    void runsUntilNoMoreInputs();
    void inputIsReadAsItWasWhenOpened_data();
    void inputIsReadAsItWasWhenOpened();
    void streamOutputRefusesItsOwnFile_data();
    void streamOutputRefusesItsOwnFile();
    void fifoWithoutWriterCallsBackUntilCancelled();
    void fifoFedFromProgressCalls();
    void fifoFedByAWriterOfItsOwn();
    void joinsIntoTheCallersSink();
    void utf16InputsAreToldAndDecoded_data();
    void utf16InputsAreToldAndDecoded();
    void callersSinkStopsTheRun();
    void itemsAndHeadersSpanTheRun_data();
    void itemsAndHeadersSpanTheRun();
    void failedInputTakesBackItsItems_data();
    void failedInputTakesBackItsItems();

private:
    // Goes through UTF-8 in both directions so non-ASCII names map the same way as in the code
    // under test.
    fs::path path(const QString& name) const {
        return PathFromUtf8(folder_->path().toStdString()) / PathFromUtf8(name.toStdString());
    }
    QString pathText(const QString& name) const {
        return QString::fromStdString(Utf8FromPath(path(name)));
    }
    void write(const QString& name, const std::string& bytes) const {
        brindlewick::testing::WriteBytes(path(name), bytes);
    }
    QByteArray read(const QString& name) const {
        return QByteArray::fromStdString(brindlewick::testing::ReadBytes(path(name)));
    }
    // Sorted listing including hidden entries. Comparing it before and after a run shows that no
    // temporary or partial file was left behind.
    QStringList entries() const {
        return QDir(folder_->path())
            .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden, QDir::Name);
    }
    // A null stream means the job opens out.txt by path itself.
    JoinOutput fileOutput() const { return {path(u"out.txt"_s), nullptr}; }
    JoinTurn turn(const QString& name, JoinSettings settings = {}) const {
        return {{path(name), nullptr}, std::move(settings)};
    }
    // a.txt, `middle`, b.txt, each joined with "+" after every line.
    std::vector<JoinTurn> around(const JoinTurn& middle) const {
        return {turn(u"a.txt"_s, kPlus), middle, turn(u"b.txt"_s, kPlus)};
    }
    // A FIFO in the test's folder, with no writer yet.
    fs::path fifo() const {
        const fs::path fifo = path(u"fifo"_s);
#ifndef _WIN32
        if (::mkfifo(fifo.c_str(), 0600) != 0) {
            return {};
        }
#endif
        return fifo;
    }

    std::unique_ptr<QTemporaryDir> folder_;
};

// Qt calls init() before every test function and every data row, so each starts with the same
// files and nothing leaks between rows.
void JoinJobTest::init() {
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    // CRLF breaks and no final break: 7 bytes that join to three items.
    write(u"a.txt"_s, "1\r\n2\r\n3");
    // LF breaks with a final break: 4 bytes.
    write(u"b.txt"_s, "4\n5\n");
    write(u"big.txt"_s, std::string(kBigSize, 'x'));
    // Marker text that a failed or cancelled run must leave unchanged.
    write(u"out.txt"_s, "previous");
    // A folder to use as an input that cannot be read as a file, or as an output that cannot be
    // written.
    QVERIFY(QDir(folder_->path()).mkdir(u"folder"_s));
}

// Each row lists the inputs with a mode number and separator per turn, which inputs should be
// reported as failed, the expected status, and out.txt's bytes afterwards.
void JoinJobTest::joinsReadableInputsInOrder_data() {
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QList<int>>("modes");
    QTest::addColumn<QStringList>("separators");
    QTest::addColumn<QStringList>("failed");
    QTest::addColumn<Status>("status");
    QTest::addColumn<QByteArray>("output");

    const QString a = u"a.txt"_s, b = u"b.txt"_s, missing = u"missing.txt"_s, folder = u"folder"_s;
    // The same file given twice is joined twice, and grouping starts over at each input instead of
    // carrying a partial group across.
    QTest::newRow("in order, groups restart")
        << QStringList{a, b, a} << QList<int>{1, 1, 1} << QStringList{u", "_s, u", "_s, u", "_s}
        << QStringList{} << Status::Written << QByteArray("1, 2, \r\n3, 4, 5, \r\n, 1, 2, \r\n3, ");
    QTest::newRow("settings of each turn")
        << QStringList{a, b} << QList<int>{0, 3} << QStringList{u","_s, u"|"_s} << QStringList{}
        << Status::Written << QByteArray("1,2,3,4|5||\r\n");
    // Failed inputs add nothing and the run goes on; a missing file and a folder are both reported
    // through inputFailed.
    QTest::newRow("unreadable inputs skipped")
        << QStringList{a, missing, folder, b} << QList<int>{0, 0, 0, 0}
        << QStringList{u";"_s, u";"_s, u";"_s, u";"_s} << QStringList{missing, folder}
        << Status::Written << QByteArray("1;2;3;4;5;;");
    // With nothing read, the old out.txt must survive and the status is NothingRead.
    QTest::newRow("every input unreadable")
        << QStringList{missing, folder} << QList<int>{0, 0} << QStringList{u";"_s, u";"_s}
        << QStringList{missing, folder} << Status::NothingRead << QByteArray("previous");
}

void JoinJobTest::joinsReadableInputsInOrder() {
    QFETCH(QStringList, inputs);
    QFETCH(QList<int>, modes);
    QFETCH(QStringList, separators);
    QFETCH(QStringList, failed);
    QFETCH(Status, status);
    QFETCH(QByteArray, output);
    std::vector<JoinTurn> turns;
    // The integer in the modes column is cast straight to JoinMode, and every turn gets a count of
    // 2.
    for (qsizetype i = 0; i < inputs.size(); ++i) {
        turns.push_back(
            turn(inputs[i], {static_cast<JoinMode>(modes[i]), separators[i].toStdString(), 2}));
    }
    QStringList failedPaths;
    for (const QString& name : failed) {
        failedPaths << pathText(name);
    }
    std::vector<std::size_t> failedAt;
    std::uint64_t joinedBytes = 0;
    // The expected byte count is the size on disk of each input that does not fail. Example for
    // the first row: 7 + 4 + 7 = 18.
    for (qsizetype i = 0; i < inputs.size(); ++i) {
        if (failed.contains(inputs[i])) {
            failedAt.push_back(static_cast<std::size_t>(i));
        } else {
            joinedBytes += static_cast<std::uint64_t>(read(inputs[i]).size());
        }
    }
    const QStringList before = entries();

    const Observed seen = RunJob(fileOutput(), turns);
    QCOMPARE(seen.outcome.status, status);
    QCOMPARE(read(u"out.txt"_s), output);
    QCOMPARE(seen.failed, failedPaths);
    QCOMPARE(seen.failedAt, failedAt);
    QCOMPARE(seen.outcome.inputBytesJoined, joinedBytes);
    QCOMPARE(seen.outcome.inputsFailed, static_cast<std::size_t>(failed.size()));
    QCOMPARE(seen.outcome.inputsJoined, static_cast<std::size_t>(inputs.size() - failed.size()));
    QVERIFY(!seen.outcome.writeFailure);
    // Every turn is begun, even ones that fail, so the job asks exactly once per input.
    QCOMPARE(seen.begun.size(), turns.size());
    QCOMPARE(entries(), before);  // no temporary file left over
}

// Each row's reason is the system's text for the error expected on opening that output.
void JoinJobTest::unwritableOutputReadsNothing_data() {
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("reason");
    QTest::newRow("folder missing") << u"nowhere/out.txt"_s << u"No such file or directory"_s;
    QTest::newRow("output is a folder") << u"folder"_s << u"Is a directory"_s;
    QTest::newRow("read-only output") << u"out.txt"_s << u"Permission denied"_s;
}

void JoinJobTest::unwritableOutputReadsNothing() {
    QFETCH(QString, output);
    QFETCH(QString, reason);
    // Every row makes out.txt owner-read-only so it can be checked for being untouched; only the
    // last row writes to it.
    fs::permissions(path(u"out.txt"_s), fs::perms::owner_read);
    const QStringList before = entries();

    const Observed seen = RunJob({path(output), nullptr}, {turn(u"a.txt"_s)});
    QCOMPARE(seen.outcome.status, Status::WriteFailed);
    QVERIFY(seen.outcome.writeFailure);
    QCOMPARE(QString::fromStdString(seen.outcome.writeFailure->path()), pathText(output));
    QCOMPARE(QString::fromStdString(seen.outcome.writeFailure->reason()), reason);
    // The output is opened before any input is begun, so an output that cannot be written costs no
    // input reads.
    QVERIFY(seen.begun.empty());
    QCOMPARE(read(u"out.txt"_s), QByteArray("previous"));
    QCOMPARE(entries(), before);
}

// Inputs are big.txt, a.txt and b.txt; a value of -1 means no stop of that kind. Example: stopping
// at input 2 means beginInput was called for 0, 1 and 2, after 3 pieces of big.txt and 1 of a.txt,
// so 4 progress calls.
void JoinJobTest::cancelLeavesNothingBehind_data() {
    QTest::addColumn<int>("atInput");
    QTest::addColumn<int>("atPiece");
    QTest::addColumn<int>("inputsBegun");
    QTest::addColumn<int>("piecesSeen");
    // big.txt comes in three pieces, a.txt and b.txt in one each.
    QTest::newRow("before the first input") << 0 << -1 << 1 << 0;
    QTest::newRow("before a later input") << 2 << -1 << 3 << 4;
    // The second progress call, after big.txt's second piece, returns false, so only input 0 was
    // begun.
    QTest::newRow("while reading") << -1 << 1 << 1 << 2;
}

void JoinJobTest::cancelLeavesNothingBehind() {
    QFETCH(int, atInput);
    QFETCH(int, atPiece);
    QFETCH(int, inputsBegun);
    QFETCH(int, piecesSeen);
    // Turns the row's -1 into an empty optional and any other value into a stop index.
    const auto stop = [](int at) {
        return at < 0 ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(at));
    };
    const QStringList before = entries();

    const Observed seen =
        RunJob(fileOutput(), {turn(u"big.txt"_s), turn(u"a.txt"_s), turn(u"b.txt"_s)},
               {stop(atInput), stop(atPiece)});
    QCOMPARE(seen.outcome.status, Status::Cancelled);
    QCOMPARE(seen.begun.size(), static_cast<std::size_t>(inputsBegun));
    QCOMPARE(seen.progress.size(), static_cast<std::size_t>(piecesSeen));
    // A cancel at any point keeps the old output and leaves no partial file in the folder.
    QCOMPARE(read(u"out.txt"_s), QByteArray("previous"));
    QCOMPARE(entries(), before);
}

void JoinJobTest::progressGrowsWithEveryPiece() {
    // a.txt is handed over as an open stream, so the job cannot know its size in advance.
    const FileHandle stream = OpenFile(path(u"a.txt"_s), "rb");
    const Observed seen =
        RunJob(fileOutput(), {turn(u"big.txt"_s), {{"piped", stream.get()}, JoinSettings{}}});
    QCOMPARE(seen.outcome.status, Status::Written);
    // With default settings, a.txt's three lines join with nothing between them, giving "123".
    QCOMPARE(read(u"out.txt"_s), QByteArray(kBigSize, 'x') + "123");

    using Step =
        std::tuple<std::size_t, std::uint64_t, std::optional<std::uint64_t>, std::uint64_t>;
    std::vector<Step> steps;
    for (const JoinProgress& p : seen.progress) {
        steps.emplace_back(p.inputIndex, p.inputBytesRead, p.inputSize, p.totalBytesRead);
    }
    // Example with chunk C: big.txt reports C, 2C and 2.5C against a known size of 2.5C, then the
    // stream reports 7 bytes with no size and a running total of 2.5C + 7.
    const std::uint64_t big = kBigSize, chunk = kChunkSize;
    const std::vector<Step> expected{
        {0, chunk, big, chunk},
        {0, 2 * chunk, big, 2 * chunk},
        {0, big, big, big},
        {1, 7, std::nullopt, big + 7},  // a stream has no size known in advance
    };
    QVERIFY(steps == expected);
}

void JoinJobTest::streamOutput_data() {
    QTest::addColumn<bool>("accepts");
    QTest::newRow("written") << true;
    QTest::newRow("refuses bytes") << false;
}

// A caller's stream opened for reading cannot take writes, which checks that a stream output's
// write errors are reported under its label.
void JoinJobTest::streamOutput() {
    QFETCH(bool, accepts);
    write(u"stream.txt"_s, "");
    // With "rb" the file stays empty, and the job's writes to this stream fail.
    const FileHandle stream = OpenFile(path(u"stream.txt"_s), accepts ? "wb" : "rb");

    const Observed seen = RunJob({"standard output", stream.get()},
                                 {turn(u"a.txt"_s, {JoinMode::AllLinesIntoOne, "+", 0})});
    if (accepts) {
        QCOMPARE(seen.outcome.status, Status::Written);
        // The stream stays the caller's: still open, and flushed.
        QVERIFY(std::fputs("!", stream.get()) >= 0);
        QCOMPARE(std::fflush(stream.get()), 0);
        QCOMPARE(read(u"stream.txt"_s), QByteArray("1+2+3+!"));
    } else {
        QCOMPARE(seen.outcome.status, Status::WriteFailed);
        QCOMPARE(seen.outcome.writeFailure->path(), std::string("standard output"));
        // The input still counts as joined: the failure is in writing, after the input was read.
        QCOMPARE(seen.outcome.inputsJoined, std::size_t{1});
    }
}

// goodBytes is how many bytes the failing input gives before its error; cutShort says whether part
// of its joined text had already reached the output before the failure.
void JoinJobTest::inputFailingPartwayIsTakenBack_data() {
    QTest::addColumn<bool>("toStream");
    QTest::addColumn<int>("goodBytes");
    QTest::addColumn<bool>("cutShort");
    // One piece stays in the output buffer; many pass it into the output.
    const int onePiece = static_cast<int>(kChunkSize) + 100;
    // A little over 3 MiB: with a stream output this much has already been passed on, so it cannot
    // be taken back. With a file output it can still be dropped, as the rows show.
    const int manyPieces = 3 * (1 << 20) + 100;
    QTest::newRow("file, after one piece") << false << onePiece << false;
    QTest::newRow("file, after many pieces") << false << manyPieces << false;
    QTest::newRow("stream, after one piece") << true << onePiece << false;
    QTest::newRow("stream, after many pieces") << true << manyPieces << true;
}

// The failing input sits between a.txt and b.txt. Unless its text had already reached a stream,
// the output must read as if it had never been given.
void JoinJobTest::inputFailingPartwayIsTakenBack() {
#ifdef __linux__
    QFETCH(bool, toStream);
    QFETCH(int, goodBytes);
    QFETCH(bool, cutShort);
    const FailingSource failing(static_cast<std::uint64_t>(goodBytes));
    write(u"stream.txt"_s, "");
    const FileHandle stream = OpenFile(path(u"stream.txt"_s), "wb");
    const JoinOutput output = toStream ? JoinOutput{"standard output", stream.get()} : fileOutput();
    const JoinSettings settings{JoinMode::AllLinesIntoOne, "+", 0};

    const Observed seen = RunJob(output, {turn(u"a.txt"_s, settings),
                                          {{"failing", failing.stream()}, settings},
                                          turn(u"b.txt"_s, settings)});
    QCOMPARE(seen.outcome.status, Status::Written);
    QCOMPARE(seen.outcome.inputsJoined, std::size_t{2});
    QCOMPARE(seen.outcome.inputsFailed, std::size_t{1});
    QCOMPARE(seen.outcome.inputsCutShort, std::size_t{cutShort ? 1u : 0u});
    QCOMPARE(seen.failed, QStringList{u"failing"_s});

    // Only whole pieces are read before the failure.
    const std::size_t readBeforeFailure =
        static_cast<std::size_t>(goodBytes) / kChunkSize * kChunkSize;
    QCOMPARE(seen.reasons,
             QStringList{
                 cutShort ? u"Input/output error (cut short: the joined text "
                            u"of its first %1 bytes was already written)"_s.arg(readBeforeFailure)
                          : u"Input/output error"_s});
    const QByteArray expected =
        cutShort ? "1+2+3+" + QByteArray(static_cast<qsizetype>(readBeforeFailure), 'y') + "4+5++"
                 : QByteArray("1+2+3+4+5++");
    QCOMPARE(read(toStream ? u"stream.txt"_s : u"out.txt"_s), expected);
    // The listing is exact, so any leftover temporary file from the file output fails this check.
    QCOMPARE(entries(), QStringList({u"a.txt"_s, u"b.txt"_s, u"big.txt"_s, u"folder"_s,
                                     u"out.txt"_s, u"stream.txt"_s}));
#else
    QSKIP("needs a stream that fails on demand (fopencookie)");
#endif
}

void JoinJobTest::runsUntilNoMoreInputs_data() {
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<Status>("status");
    QTest::addColumn<QByteArray>("output");
    QTest::newRow("inputs in order")
        << QStringList{u"a.txt"_s, u"b.txt"_s} << Status::Written << QByteArray("1+2+3+4+5++");
    // With no input, the run still writes, leaving out.txt empty instead of "previous".
    QTest::newRow("no input at all") << QStringList{} << Status::Written << QByteArray();
    QTest::newRow("every input unreadable") << QStringList{u"missing.txt"_s, u"folder"_s}
                                            << Status::NothingRead << QByteArray("previous");
}

// Inputs whose number is known only when they have run out, as those of a list.
void JoinJobTest::runsUntilNoMoreInputs() {
    QFETCH(QStringList, inputs);
    QFETCH(Status, status);
    QFETCH(QByteArray, output);
    std::vector<JoinTurn> turns;
    for (const QString& input : inputs) {
        turns.push_back(turn(input, kPlus));
    }
    const QStringList before = entries();

    // The count is unknown, so the job keeps asking until beginInput answers NoMoreInputs.
    const Observed seen = RunJob(fileOutput(), turns, {}, {false, {}});
    QCOMPARE(seen.outcome.status, status);
    QCOMPARE(read(u"out.txt"_s), output);
    // One extra beginInput call: the one answered with NoMoreInputs.
    QCOMPARE(seen.begun.size(), turns.size() + 1);
    QCOMPARE(entries(), before);
}

void JoinJobTest::inputIsReadAsItWasWhenOpened_data() {
    QTest::addColumn<bool>("cutShort");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QStringList>("reasons");
    // Text appended after big.txt was opened is not joined; only its original 2.5 chunks of x
    // appear.
    QTest::newRow("grows while read")
        << false << "1+2+3+" + QByteArray(kBigSize, 'x') + "+4+5++" << QStringList{};
    // A file shrunk while being read fails as a whole and its joined text is taken back, leaving
    // only a.txt and b.txt.
    QTest::newRow("cut short while read")
        << true << QByteArray("1+2+3+4+5++") << QStringList{u"changed while being read"_s};
}

// A file still being written is joined up to the size it had when opened; one
// cut short meanwhile fails, as what was read of it would pass for all of it.
void JoinJobTest::inputIsReadAsItWasWhenOpened() {
    QFETCH(bool, cutShort);
    QFETCH(QByteArray, output);
    QFETCH(QStringList, reasons);
    const fs::path big = path(u"big.txt"_s);
    bool changed = false;
    // Acts once, at the first progress report for input 1. That comes after big.txt's first piece,
    // while two more remain.
    const auto change = [&](const JoinProgress& progress) {
        // After big.txt's first piece.
        if (progress.inputIndex != 1 || changed) {
            return;
        }
        changed = true;
        if (cutShort) {
            // 100 bytes is shorter than what has already been read, so the job cannot reach the
            // size it saw at opening.
            fs::resize_file(big, 100);
        } else {
            std::FILE* const file = std::fopen(big.string().c_str(), "ab");
            std::fputs("more lines\nand more\n", file);
            std::fclose(file);
        }
    };

    const Observed seen =
        RunJob(fileOutput(), around(turn(u"big.txt"_s, kPlus)), {}, {true, change});
    QVERIFY(changed);
    QCOMPARE(seen.outcome.status, Status::Written);
    QCOMPARE(read(u"out.txt"_s), output);
    QCOMPARE(seen.reasons, reasons);
    QCOMPARE(seen.outcome.inputsFailed, static_cast<std::size_t>(reasons.size()));
}

void JoinJobTest::streamOutputRefusesItsOwnFile_data() {
    QTest::addColumn<bool>("toStream");
    QTest::addColumn<QString>("input");  // "-" reads the output's file as a stream
    QTest::addColumn<QStringList>("failed");
    QTest::addColumn<QByteArray>("output");
    // "old\n" is stream.txt's text from before the run; the refused input adds nothing after it.
    const QByteArray refused("old\n1+2+3+4+5++");
    QTest::newRow("by its name") << true << u"stream.txt"_s << QStringList{u"stream.txt"_s}
                                 << refused;
    QTest::newRow("by a symbolic link")
        << true << u"symbolic.txt"_s << QStringList{u"symbolic.txt"_s} << refused;
    QTest::newRow("by a hard link")
        << true << u"hard.txt"_s << QStringList{u"hard.txt"_s} << refused;
    QTest::newRow("as an input stream") << true << u"-"_s << QStringList{u"-"_s} << refused;
    // A file output is a new file until the end: the input gives the old text.
    QTest::newRow("file output, read for its old text")
        << false << u"out.txt"_s << QStringList{} << QByteArray("1+2+3+previous+4+5++");
}

// Reading the file a stream output goes into would never end: each piece
// written is more to read.
void JoinJobTest::streamOutputRefusesItsOwnFile() {
    QFETCH(bool, toStream);
    QFETCH(QString, input);
    QFETCH(QStringList, failed);
    QFETCH(QByteArray, output);
    // Written before the links and handles, so every way of reaching the file sees the same
    // "old\n" text.
    write(u"stream.txt"_s, "old\n");
    std::error_code noLink;
    // The error_code form does not throw, so a missing privilege can be handled below.
    fs::create_symlink(path(u"stream.txt"_s), path(u"symbolic.txt"_s), noLink);
#ifdef _WIN32
    // A symbolic link takes a privilege there that a test may not hold.
    if (noLink && input == u"symbolic.txt"_s) {
        QSKIP("this account may not make symbolic links");
    }
#else
    QVERIFY(!noLink);
#endif
    // This form throws on failure; hard links need no privilege on either platform.
    fs::create_hard_link(path(u"stream.txt"_s), path(u"hard.txt"_s));
    // Append mode, so the job's writes land after "old\n".
    const FileHandle stream = OpenFile(path(u"stream.txt"_s), "ab");
    // A separate read handle on the same file, used as the input for the "-" row.
    const FileHandle asInput = OpenFile(path(u"stream.txt"_s), "rb");
    const JoinTurn middle =
        input == u"-"_s ? JoinTurn{{"-", asInput.get()}, kPlus} : turn(input, kPlus);
    const JoinOutput target = toStream ? JoinOutput{"standard output", stream.get()} : fileOutput();

    const Observed seen = RunJob(target, around(middle));
    QCOMPARE(seen.outcome.status, Status::Written);
    QStringList failedPaths;
    for (const QString& name : failed) {
        // Stream inputs are reported by their label, not by a path in the folder.
        failedPaths << (name == u"-"_s ? name : pathText(name));
    }
    QCOMPARE(seen.failed, failedPaths);
    if (!failed.isEmpty()) {
        QCOMPARE(seen.reasons, QStringList{u"input file is output file"_s});
    }
    QCOMPARE(read(toStream ? u"stream.txt"_s : u"out.txt"_s), output);
}

#ifndef _WIN32
namespace {

// Joins `text` as the inputs around a FIFO are joined.
QByteArray AroundFifo(const std::string& text) {
    // Builds the expected output from JoinChunk over the same texts as a.txt and b.txt. This holds
    // only if the job gives the same bytes as JoinChunk on the whole text, however the FIFO splits
    // it into reads.
    return QByteArray::fromStdString(JoinChunk("1\r\n2\r\n3", kPlus) + JoinChunk(text, kPlus) +
                                     JoinChunk("4\n5\n", kPlus));
}

}  // namespace
#endif

// A FIFO that no writer has opened yet: the run waits as long as it takes,
// but calls back all the while, so a window can stay usable and stop it.
void JoinJobTest::fifoWithoutWriterCallsBackUntilCancelled() {
#ifndef _WIN32
    // `this->` picks the member function, since the local of the same name is already in scope.
    const fs::path fifo = this->fifo();
    QVERIFY(!fifo.empty());
    const QStringList before = entries();

    // a.txt's one piece, then three calls while waiting for the FIFO.
    const Observed seen = RunJob(fileOutput(), around({{fifo, nullptr}, kPlus}), {std::nullopt, 3});
    QCOMPARE(seen.outcome.status, Status::Cancelled);
    QCOMPARE(seen.begun, (std::vector<std::size_t>{0, 1}));
    QCOMPARE(seen.progress.size(), std::size_t{4});
    // Call 0 is a.txt's piece; the rest are made while waiting, with no bytes read from the FIFO
    // and no size known.
    for (std::size_t call = 1; call < seen.progress.size(); ++call) {
        const JoinProgress& waiting = seen.progress[call];
        QCOMPARE(waiting.inputIndex, std::size_t{1});
        QCOMPARE(waiting.inputBytesRead, std::uint64_t{0});
        QCOMPARE(waiting.totalBytesRead, std::uint64_t{7});
        QVERIFY(!waiting.inputSize);
    }
    QCOMPARE(read(u"out.txt"_s), QByteArray("previous"));
    QCOMPARE(entries(), before);
#else
    QSKIP("FIFOs are POSIX");
#endif
}

// The writer comes during a call made while waiting, and writes one piece in
// each call after that: every byte arrives, in order, and only its hang-up ends the input.
void JoinJobTest::fifoFedFromProgressCalls() {
#ifndef _WIN32
    const fs::path fifo = this->fifo();
    QVERIFY(!fifo.empty());
    // Pieces that split "\r" from "\n" and split a run of high bytes across writes, so the joined
    // result must not depend on where writes fall.
    const std::vector<std::string> pieces{"one\r", "\ntwo", "\n", "\nthree\xE2", "\x82\xAC", "end"};
    int writer = -1;
    std::size_t written = 0;
    // Runs inside progress calls for the FIFO input: it opens the writer, writes one piece per
    // call, then closes on the next call. Closing is what ends the input.
    const auto feed = [&](const JoinProgress& progress) {
        if (progress.inputIndex != 1) {
            return;
        }
        // A non-blocking open for writing fails while no reader has the FIFO open. Retrying on
        // later calls, while nothing is written yet, waits for the job's reader to be in place.
        if (writer < 0 && written == 0) {
            writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        }
        if (writer < 0) {
            return;
        }
        if (written < pieces.size()) {
            const std::string& piece = pieces[written++];
            // QCOMPARE only returns from this lambda on failure, so the test would then see a
            // short `written` count.
            QCOMPARE(::write(writer, piece.data(), piece.size()), ssize_t(piece.size()));
        } else {
            ::close(std::exchange(writer, -1));
        }
    };

    const Observed seen = RunJob(fileOutput(), around({{fifo, nullptr}, kPlus}), {}, {true, feed});
    QCOMPARE(seen.outcome.status, Status::Written);
    QCOMPARE(written, pieces.size());
    // -1 here shows the close ran, which means progress kept being called after the last piece.
    QCOMPARE(writer, -1);
    std::string text;
    for (const std::string& piece : pieces) {
        text += piece;
    }
    QCOMPARE(read(u"out.txt"_s), AroundFifo(text));
#else
    QSKIP("FIFOs are POSIX");
#endif
}

// A writer of its own, with plain blocking writes of every size, some larger
// than the FIFO holds.
void JoinJobTest::fifoFedByAWriterOfItsOwn() {
#ifndef _WIN32
    const fs::path fifo = this->fifo();
    QVERIFY(!fifo.empty());
    std::string text;
    std::vector<std::size_t> sizes;
    // Sizes around the chunk and beyond what a FIFO holds, so some writes block until the job
    // reads and others come in partial. The text gets a line break every 61st byte and letters
    // otherwise.
    for (std::size_t size : {std::size_t{1}, std::size_t{7}, std::size_t{4096}, kChunkSize + 3,
                             std::size_t{3}, 3 * kChunkSize, std::size_t{100}}) {
        sizes.push_back(size);
        for (std::size_t i = 0; i < size; ++i) {
            text += i % 61 == 60 ? '\n' : static_cast<char>('a' + (text.size() + i) % 26);
        }
    }
    std::thread writer([&] {
        // Waits until the run opens the FIFO.
        const int file = ::open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
        std::size_t at = 0;
        for (const std::size_t size : sizes) {
            // A blocking write may still take only part of the buffer, so the loop goes on until
            // `size` bytes are out. An error or zero return gives up on the rest of that size.
            for (std::size_t done = 0; done < size;) {
                const ssize_t wrote = ::write(file, text.data() + at + done, size - done);
                if (wrote <= 0) {
                    break;
                }
                done += static_cast<std::size_t>(wrote);
            }
            at += size;
        }
        ::close(file);
    });

    const Observed seen = RunJob(fileOutput(), around({{fifo, nullptr}, kPlus}));
    // The thread is joined after run() returns, since the job reads until this writer closes its
    // end.
    writer.join();
    QCOMPARE(seen.outcome.status, Status::Written);
    QCOMPARE(seen.outcome.inputsFailed, std::size_t{0});
    QCOMPARE(read(u"out.txt"_s), AroundFifo(text));
#else
    QSKIP("FIFOs are POSIX");
#endif
}

void JoinJobTest::joinsIntoTheCallersSink() {
    std::string joined = "kept:";
    // Only adds to `joined`, so "kept:" staying in front shows the job adds after what is already
    // there.
    StringSink sink(joined);
    JoinOutput output;
    output.sink = &sink;
    const QStringList before = entries();

    const Observed seen = RunJob(
        output, {turn(u"a.txt"_s, kPlus), turn(u"missing.txt"_s, kPlus),
                 turn(u"big.txt"_s, {JoinMode::AllLinesIntoOne, "", 0}), turn(u"b.txt"_s, kPlus)});
    QCOMPARE(seen.outcome.status, Status::Written);
    QCOMPARE(joined, "kept:1+2+3+" + std::string(kBigSize, 'x') + "4+5++");
    QCOMPARE(seen.failedAt, std::vector<std::size_t>{1});
    // The missing input counts for nothing: 7 from a.txt, kBigSize from big.txt, 4 from b.txt.
    QCOMPARE(seen.outcome.inputBytesJoined, std::uint64_t{7 + kBigSize + 4});
    QCOMPARE(entries(), before);  // nothing written beside the inputs
}

void JoinJobTest::utf16InputsAreToldAndDecoded_data() {
    QTest::addColumn<bool>("convert");
    QTest::newRow("converted") << true;
    QTest::newRow("joined as bytes") << false;
}

// A file over one piece long, with a surrogate pair cut by the reader's piece
// boundary and an odd byte at its end, between two plain inputs.
void JoinJobTest::utf16InputsAreToldAndDecoded() {
    QFETCH(bool, convert);
    std::string wide = "\xFF\xFE";
    // Starts after the 2-byte BOM and adds 2-byte little-endian units, a line break every 40th
    // unit and x otherwise, until the file is 2 bytes short of a chunk.
    for (std::size_t unit = 0; wide.size() < kChunkSize - 2; ++unit) {
        wide += unit % 40 == 39 ? '\n' : 'x';
        wide += '\0';
    }
    wide += std::string("\x3D\xD8\x00\xDE", 4);  // U+1F600, its low surrogate in the second piece
    // A full unit followed by a single odd byte left at the end of the file.
    wide += std::string("y\0", 2) + "!";
    write(u"wide.txt"_s, wide);
    // A big-endian BOM and one unit, under a chunk long.
    write(u"narrow.txt"_s, std::string("\xFE\xFF\0z", 4));
    JoinSettings settings = kPlus;
    // The same file set is run with and without decoding UTF-16, to check that the notice comes
    // either way.
    settings.convertUtf16 = convert;

    const Observed seen =
        RunJob(fileOutput(), {turn(u"a.txt"_s, settings), turn(u"wide.txt"_s, settings),
                              turn(u"narrow.txt"_s, settings), turn(u"b.txt"_s, settings)});
    QCOMPARE(seen.outcome.status, Status::Written);
    QCOMPARE(seen.utf16Inputs.size(), std::size_t{2});
    QCOMPARE(seen.utf16Inputs[0].index, std::size_t{1});
    QCOMPARE(seen.utf16Inputs[0].path, pathText(u"wide.txt"_s));
    QCOMPARE(seen.utf16Inputs[0].mark, Utf16Mark::LittleEndian);
    QCOMPARE(seen.utf16Inputs[1].index, std::size_t{2});
    QCOMPARE(seen.utf16Inputs[1].mark, Utf16Mark::BigEndian);
    // Told after the first piece is read, before the progress of it.
    const auto progressOf = [&](std::size_t index) {
        // Counts progress calls for inputs before `index`, which is where the notice for input
        // `index` must fall.
        return std::count_if(
            seen.progress.begin(), seen.progress.end(),
            [&](const JoinProgress& progress) { return progress.inputIndex < index; });
    };
    QCOMPARE(seen.utf16Inputs[0].progressCallsBefore, std::size_t(progressOf(1)));
    // Progress and the joined count stay in input bytes read.
    QCOMPARE(seen.outcome.inputBytesJoined, std::uint64_t{7 + wide.size() + 4 + 4});
    QCOMPARE(seen.progress.back().totalBytesRead, std::uint64_t{7 + wide.size() + 4 + 4});

    std::string middle;
    if (convert) {
        // Each decoded unit is x or a line break, and each break becomes "+". The pair and the odd
        // byte come out as the fixed bytes before "+z+".
        for (std::size_t at = 2; at < kChunkSize - 2; at += 2) {
            middle += wide[at] == '\n' ? "+" : "x";
        }
        middle += "\xF0\x9F\x98\x80y\xEF\xBF\xBD+z+";
    } else {
        // Without conversion the bytes pass through the same line joining as any other file, BOM
        // and zero bytes included.
        middle = JoinChunk(wide, kPlus) + JoinChunk(std::string("\xFE\xFF\0z", 4), kPlus);
    }
    QCOMPARE(read(u"out.txt"_s), QByteArray::fromStdString("1+2+3+" + middle + "4+5++"));
}

// What the caller's sink throws is the caller's own: it leaves run() as it came.
void JoinJobTest::callersSinkStopsTheRun() {
    // A local exception type that the job cannot know about, so catching it shows it came straight
    // through.
    struct Full {};
    class FullSink final : public ByteSink {
    public:
        // Throws on the first write, so the run cannot write anything into this sink.
        void write(std::string_view) override { throw Full{}; }
        void finish() override {}
    } sink;
    JoinOutput output;
    output.sink = &sink;
    bool stopped = false;
    // Reaching the catch shows the exception went through run() and RunJob. Observed is lost on
    // this path.
    try {
        RunJob(output, {turn(u"big.txt"_s, kPlus), turn(u"a.txt"_s, kPlus)});
    } catch (const Full&) {
        stopped = true;
    }
    QVERIFY(stopped);
}

namespace {

// A row's settings: a mode, a separator and a count, then what else to turn on.
JoinSettings Turned(JoinMode mode, std::string separator, std::int32_t count,
                    void (*turnOn)(JoinSettings&)) {
    JoinSettings settings{mode, std::move(separator), count};
    turnOn(settings);
    return settings;
}

}  // namespace

void JoinJobTest::itemsAndHeadersSpanTheRun_data() {
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<JoinSettings>("settings");
    QTest::addColumn<QByteArray>("output");
    const QString a = u"a.txt"_s, b = u"b.txt"_s,
                  empty = u"empty.txt"_s;  // "1\r\n2\r\n3", "4\n5\n"
    const auto all = JoinMode::AllLinesIntoOne;
    const auto lines = JoinMode::EveryXLines;
    const auto blank = JoinMode::UntilBlankLine;
    const auto chars = JoinMode::AfterEveryXCharacters;
    const auto between = [](JoinSettings& settings) { settings.separatorBetween = true; };

    // With separatorBetween, no separator follows the last item of the run, while the group still
    // goes on from one input into the next.
    QTest::newRow("between, the next input goes on after a separator")
        << QStringList{a, b} << Turned(all, ",", 0, between) << QByteArray("1,2,3,4,5");
    // An empty input between adds neither an item nor a separator.
    QTest::newRow("between, an empty input between")
        << QStringList{a, empty, b} << Turned(all, ",", 0, between) << QByteArray("1,2,3,4,5");
    QTest::newRow("between, an unfinished group goes on")
        << QStringList{a, b} << Turned(lines, ",", 2, between) << QByteArray("1,2\r\n3,4,5\r\n");
    QTest::newRow("between, a group without its blank line goes on")
        << QStringList{a, b} << Turned(blank, ",", 0, between) << QByteArray("1,2,3,4,5");
    // Uniqueness spans all inputs, so the second a.txt adds nothing new.
    QTest::newRow("unique, over every input")
        << QStringList{a, b, a}
        << Turned(all, ",", 0, [](JoinSettings& settings) { settings.unique = true; })
        << QByteArray("1,2,3,4,5,,");
    // {name} becomes the input's file name. Each header takes its own line with a CRLF break
    // unless lfLineBreaks is set.
    QTest::newRow("header, name of each input")
        << QStringList{a, b}
        << Turned(all, ",", 0, [](JoinSettings& settings) { settings.header = "== {name} =="; })
        << QByteArray("== a.txt ==\r\n1,2,3,\r\n== b.txt ==\r\n4,5,,");
    QTest::newRow("header, LF breaks, every 2 lines")
        << QStringList{a, b}
        << Turned(lines, ",", 2,
                  [](JoinSettings& settings) {
                      settings.header = "# {name}";
                      settings.lfLineBreaks = true;
                  })
        << QByteArray("# a.txt\n1,2,\n3,\n# b.txt\n4,5,\n,");
    QTest::newRow("header, no line break when the line is empty")
        << QStringList{a, b}
        << Turned(all, "\n", 0, [](JoinSettings& settings) { settings.header = "H"; })
        << QByteArray("H\r\n1\n2\n3\nH\r\n4\n5\n\n");
    QTest::newRow("header, characters")
        << QStringList{a, b}
        << Turned(chars, "", 5, [](JoinSettings& settings) { settings.header = "[{name}]"; })
        << QByteArray("[a.txt]\r\n1\r\n2\r\n3\r\n[b.txt]\r\n4\n5\n");
    QTest::newRow("header, an empty input has one too")
        << QStringList{empty, a}
        << Turned(all, ",", 0, [](JoinSettings& settings) { settings.header = "{name}"; })
        << QByteArray("empty.txt\r\na.txt\r\n1,2,3,");
    // The header gets neither the quote nor the prefix, and separatorBetween does not put a
    // separator after it.
    QTest::newRow("header is no item")
        << QStringList{a, b}
        << Turned(all, ",", 0,
                  [](JoinSettings& settings) {
                      settings.header = "'{name}'";
                      settings.separatorBetween = true;
                      settings.quote = "'";
                      settings.prefix = "+";
                  })
        << QByteArray("'a.txt'\r\n+'1',+'2',+'3'\r\n'b.txt'\r\n+'4',+'5'");
}

void JoinJobTest::itemsAndHeadersSpanTheRun() {
    QFETCH(QStringList, inputs);
    QFETCH(JoinSettings, settings);
    QFETCH(QByteArray, output);
    // Written per call, since only these rows use empty.txt.
    write(u"empty.txt"_s, "");
    std::vector<JoinTurn> turns;
    for (const QString& input : inputs) {
        turns.push_back(turn(input, settings));
    }
    const Observed seen = RunJob(fileOutput(), turns);
    QCOMPARE(seen.outcome.status, Status::Written);
    QCOMPARE(read(u"out.txt"_s), output);
}

// Every row gives empty.txt, then a stream giving "4\nx\n" and failing, then b.txt. Whatever the
// failed stream joined must be undone in each setting.
void JoinJobTest::failedInputTakesBackItsItems_data() {
    QTest::addColumn<JoinSettings>("settings");
    QTest::addColumn<QByteArray>("output");
    // empty.txt, then "4\nx\n" that fails, then b.txt ("4\n5\n").
    QTest::newRow("unique: its items may come again")
        << Turned(JoinMode::AllLinesIntoOne, ",", 0,
                  [](JoinSettings& settings) { settings.unique = true; })
        << QByteArray("4,5,,");
    // The output must not start with a separator left by the failed items.
    QTest::newRow("between: no item stands on the line")
        << Turned(JoinMode::AllLinesIntoOne, ",", 0,
                  [](JoinSettings& settings) { settings.separatorBetween = true; })
        << QByteArray("4,5");
    // The failed stream's header goes too, leaving only those of empty.txt and b.txt.
    QTest::newRow("header: the line is as it was")
        << Turned(JoinMode::AllLinesIntoOne, ",", 0,
                  [](JoinSettings& settings) { settings.header = "{name}"; })
        << QByteArray("empty.txt\r\nb.txt\r\n4,5,,");
}

void JoinJobTest::failedInputTakesBackItsItems() {
#ifdef __linux__
    QFETCH(JoinSettings, settings);
    QFETCH(QByteArray, output);
    write(u"empty.txt"_s, "");
    // Gives its text in one read and fails on the next, so all of its items are joined before the
    // failure.
    const TextThenFailure failing("4\nx\n");
    const Observed seen = RunJob(fileOutput(), {turn(u"empty.txt"_s, settings),
                                                {{"failing", failing.stream()}, settings},
                                                turn(u"b.txt"_s, settings)});
    QCOMPARE(seen.outcome.inputsFailed, std::size_t{1});
    QCOMPARE(read(u"out.txt"_s), output);
#else
    QSKIP("needs a stream that fails on demand (fopencookie)");
#endif
}

// No QApplication is built, since the tests need no event loop. The .moc include supplies the
// Q_OBJECT code for a class declared in this .cpp.
QTEST_APPLESS_MAIN(JoinJobTest)
#include "join_job_test.moc"
