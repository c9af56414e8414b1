// brindlewick-join under faults: limits, full and read-only file systems,
// inputs and folders that vanish during the run, and ending signals. After
// each: the failure names the file and the reason, nothing claims success,
// no half-written output or temporary file is left, the inputs and the
// settings file are as they were.

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>

#include <sstream>
#include <string_view>

#include "fault_support.h"
#include "join/text_joiner.h"

using namespace brindlewick::faults;
using brindlewick::join::JoinChunk;
using brindlewick::join::JoinMode;
using namespace Qt::StringLiterals;

namespace {

const std::string kPrevious = "previous output\n";

// A run's world: inputs, a results folder holding an old output, and a
// settings file, each in a folder of the test's own.
struct World {
    World() : root(folder.root()) {
        for (const char* name : {"inputs", "results", "config/Vellamont", "work"}) {
            fs::create_directories(root / name);
        }
        WriteBytes(settingsFile(), "[Brindlewick]\nText1=,\nText2=/somewhere\n");
    }
    fs::path inputs() const { return root / "inputs"; }
    fs::path results() const { return root / "results"; }
    fs::path output() const { return results() / "joined.txt"; }
    fs::path settingsFile() const { return root / "config/Vellamont/Vellamont.ini"; }
    fs::path input(const std::string& name, const std::string& bytes) const {
        WriteBytes(inputs() / name, bytes);
        return inputs() / name;
    }
    fs::path fifo(const std::string& name) const {
        const fs::path path = inputs() / name;
        return ::mkfifo(path.c_str(), 0600) == 0 ? path : fs::path();
    }
    Launch launch(std::vector<std::string> arguments) const {
        return {std::move(arguments), root / "work", root / "config", {}, {}};
    }
    // Remembers what must survive any fault.
    void takeSnapshots() {
        inputsBefore = Snapshot(inputs());
        resultsBefore = Snapshot(results());
        settingsBefore = ReadBytes(settingsFile());
    }

    TestFolder folder;
    fs::path root;
    std::map<std::string, std::string> inputsBefore;
    std::map<std::string, std::string> resultsBefore;
    std::string settingsBefore;
};

// The checks every failed run must pass, whatever the fault: `reason` is
// the end of the message naming `file`.
void CheckFailedRun(const World& world, const Finished& finished, const fs::path& file,
                    const std::string& reason) {
    QVERIFY2(!finished.exitedWith(0), qPrintable(finished.describe()));
    QVERIFY2(finished.out.empty(), qPrintable(finished.describe()));
    const std::string message = "brindlewick-join: " + file.string() + ": " + reason;
    QVERIFY2(
        finished.err.find(message) != std::string::npos,
        qPrintable(QString::fromStdString("expected \"" + message + "\"; ") + finished.describe()));
    QCOMPARE(Snapshot(world.inputs()), world.inputsBefore);
    QCOMPARE(ReadBytes(world.settingsFile()), world.settingsBefore);
}

// Ends a run that would read its own output with a write failure instead of
// filling the disk.
void LimitFileSize() {
    const rlimit limit{64 << 20, 64 << 20};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

// Whether a program is found through PATH, as execvp finds it.
bool OnPath(const std::string& program) {
    const QString found = QStandardPaths::findExecutable(QString::fromStdString(program));
    return !found.isEmpty();
}

// The flushes and renames an strace log records, in order: "file" for a
// flushed file, "folder" for `folder` flushed, "rename".
QStringList DiskEvents(const std::string& log, const fs::path& folder) {
    QStringList events;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        // "PID  CALL(ARGUMENTS) = RESULT"; with -y a descriptor shows its path
        // as "3</the/path>".
        const std::size_t call = line.find_first_not_of(' ', line.find(' '));
        if (call == std::string::npos) {
            continue;
        }
        const std::string_view rest = std::string_view(line).substr(call);
        if (rest.starts_with("fsync(") || rest.starts_with("fdatasync(")) {
            const std::size_t open = rest.find('<');
            const std::size_t close = rest.find('>', open);
            if (open != std::string_view::npos && close != std::string_view::npos) {
                const fs::path flushed(rest.substr(open + 1, close - open - 1));
                events << (flushed == folder ? u"folder"_s : u"file"_s);
            }
        } else if (rest.starts_with("rename(") || rest.starts_with("renameat(") ||
                   rest.starts_with("renameat2(")) {
            events << u"rename"_s;
        }
    }
    return events;
}

std::string Lines(std::size_t bytes) {
    std::string text;
    while (text.size() < bytes) {
        text += "a line of text that is neither short nor long\n";
    }
    return text;
}

}  // namespace

class CliFaultsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY2(fs::exists(JoinProgram()), "BRINDLEWICK_JOIN names no program");
    }

    void outputOverTheSizeLimit_data() {
        QTest::addColumn<bool>("ignoreSignal");
        QTest::newRow("SIGXFSZ ignored") << true;
        QTest::newRow("SIGXFSZ at its default") << false;
    }
    void outputOverTheSizeLimit() {
        QFETCH(bool, ignoreSignal);
        World world;
        WriteBytes(world.output(), kPrevious);
        const fs::path input = world.input("big.txt", Lines(300 * 1024));
        world.takeSnapshots();

        Launch launch = world.launch({"-s", ",", "-o", world.output().string(), input.string()});
        launch.inChild = [ignoreSignal] {
            const rlimit limit{64 * 1024, 64 * 1024};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            std::signal(SIGXFSZ, ignoreSignal ? SIG_IGN : SIG_DFL);
        };
        const Finished finished = Run(launch);

        QVERIFY2(finished.exitedWith(1), qPrintable(finished.describe()));
        CheckFailedRun(world, finished, world.output(), "File too large");
        QCOMPARE(Snapshot(world.results()), world.resultsBefore);
    }

    void outputOnAFullFileSystem() {
        if (!IsRoot()) {
            QSKIP(
                "filling a file system of the test's own needs a tmpfs, which only root may mount");
        }
        World world;
        const SmallFileSystem small(world.results());
        QVERIFY2(small.mounted(), "mounting a small tmpfs failed");
        WriteBytes(world.output(), kPrevious);
        const fs::path input = world.input("big.txt", Lines(1024 * 1024));
        world.takeSnapshots();

        const Finished finished =
            Run(world.launch({"-o", world.output().string(), input.string()}));
        QVERIFY2(finished.exitedWith(1), qPrintable(finished.describe()));
        CheckFailedRun(world, finished, world.output(), "No space left on device");
        QCOMPARE(Snapshot(world.results()), world.resultsBefore);
    }

    void readOnlyResultsFolder_data() {
        QTest::addColumn<bool>("outputExists");
        QTest::newRow("new output") << false;
        QTest::newRow("replacing an output") << true;
    }
    void readOnlyResultsFolder() {
        QFETCH(bool, outputExists);
        World world;
        if (outputExists) {
            WriteBytes(world.output(), kPrevious);
        }
        const fs::path input = world.input("a.txt", "a\nb\n");
        // Root passes over permission bits, so for root the folder is a
        // file system mounted read-only instead.
        std::optional<SmallFileSystem> readOnly;
        std::string reason = "Permission denied";
        if (IsRoot()) {
            const fs::path mounted = world.root / "readonly";
            readOnly.emplace(mounted);
            QVERIFY2(readOnly->mounted(), "mounting a small tmpfs failed");
            fs::create_directory(mounted / "results");
            if (outputExists) {
                WriteBytes(mounted / "results/joined.txt", kPrevious);
            }
            QVERIFY(readOnly->makeReadOnly());
            fs::remove_all(world.results());
            fs::create_directory_symlink(mounted / "results", world.results());
            reason = "Read-only file system";
        } else {
            fs::permissions(world.results(), fs::perms(0555));
        }
        world.takeSnapshots();

        const Finished finished =
            Run(world.launch({"-o", world.output().string(), input.string()}));
        std::error_code ignored;
        fs::permissions(world.results(), fs::perms(0755), ignored);
        QVERIFY2(finished.exitedWith(1), qPrintable(finished.describe()));
        CheckFailedRun(world, finished, world.output(), reason);
        QCOMPARE(Snapshot(world.results()), world.resultsBefore);
    }

    // The first input is a FIFO the test feeds; while the run reads it, the
    // next input goes away or becomes unreadable.
    void inputFailsDuringTheRun_data() {
        QTest::addColumn<QString>("fault");
        QTest::newRow("removed") << "removed";
        QTest::newRow("unreadable") << "unreadable";
        QTest::newRow("replaced by a folder") << "folder";
    }
    void inputFailsDuringTheRun() {
        QFETCH(QString, fault);
        World world;
        WriteBytes(world.output(), kPrevious);
        const fs::path fifo = world.fifo("fed");
        const fs::path victim = world.input("victim.txt", "victim\n");
        const fs::path last = world.input("last.txt", "last\n");
        std::string reason;
        Child child(world.launch({"-s", ",", "-o", world.output().string(), fifo.string(),
                                  victim.string(), last.string()}));
        FifoWriter writer(fifo);
        QVERIFY(writer.open());
        QVERIFY(writer.write("first\nsecond"));
        if (fault == u"removed") {
            fs::remove(victim);
            reason = "No such file or directory";
        } else if (fault == u"unreadable" && !IsRoot()) {
            fs::permissions(victim, fs::perms::none);
            reason = "Permission denied";
        } else {
            // Root reads any file, so for root it becomes what no read can take.
            fs::remove(victim);
            fs::create_directory(victim);
            reason = "Is a directory";
        }
        world.takeSnapshots();
        writer.close();
        const Finished finished = child.wait();

        QVERIFY2(finished.exitedWith(1), qPrintable(finished.describe()));
        CheckFailedRun(world, finished, victim, reason);
        // The others are joined; the failed one adds nothing.
        QCOMPARE(ReadBytes(world.output()), std::string("first,second,last,,"));
        const auto results = Snapshot(world.results());
        QCOMPARE(Names(results), QStringList{QStringLiteral("joined.txt")});
    }

    void resultsFolderVanishesDuringTheRun() {
        World world;
        const fs::path fifo = world.fifo("fed");
        Child child(world.launch({"-o", world.output().string(), fifo.string()}));
        FifoWriter writer(fifo);
        QVERIFY(writer.open());
        QVERIFY(writer.write(Lines(100000)));
        // A named temporary file, where the system has no unnamed ones, goes too.
        QVERIFY(fs::remove_all(world.results()) >= 1);
        world.takeSnapshots();
        writer.close();
        const Finished finished = child.wait();

        QVERIFY2(finished.exitedWith(1), qPrintable(finished.describe()));
        CheckFailedRun(world, finished, world.output(), "No such file or directory");
        QVERIFY(!fs::exists(world.results()));
    }

    void endingSignalDuringTheRun_data() {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGKILL") << int(SIGKILL);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }
    void endingSignalDuringTheRun() {
        QFETCH(int, signalNumber);
        World world;
        WriteBytes(world.output(), kPrevious);
        const fs::path fifo = world.fifo("fed");
        const fs::path other = world.input("other.txt", "other\n");
        world.takeSnapshots();
        Child child(world.launch({"-o", world.output().string(), other.string(), fifo.string()}));
        FifoWriter writer(fifo);
        QVERIFY(writer.open());
        // More than a pipe holds, so the child has read and written some of it.
        QVERIFY(writer.write(Lines(256 * 1024)));
        QCOMPARE(::kill(child.pid(), signalNumber), 0);
        const Finished finished = child.wait();
        writer.close();

        QVERIFY2(finished.killedBy(signalNumber), qPrintable(finished.describe()));
        QVERIFY(finished.out.empty());
        QCOMPARE(Snapshot(world.inputs()), world.inputsBefore);
        QCOMPARE(Snapshot(world.results()), world.resultsBefore);
        QCOMPARE(ReadBytes(world.settingsFile()), world.settingsBefore);
    }

    // Started with one of its standard descriptors closed, the program must
    // not let a file it opens take that number: its messages would go into
    // the output, or an input named after the descriptor would read the output.
    void closedStandardDescriptor_data() {
        QTest::addColumn<int>("descriptor");
        QTest::addColumn<QString>("input");  // besides a.txt
        QTest::addColumn<int>("status");
        QTest::newRow("standard input, /dev/stdin an input") << 0 << u"/dev/stdin"_s << 0;
        QTest::newRow("standard output, /dev/stdout an input") << 1 << u"/dev/stdout"_s << 0;
        QTest::newRow("standard error, a message to give") << 2 << u"missing.txt"_s << 1;
    }
    void closedStandardDescriptor() {
        QFETCH(int, descriptor);
        QFETCH(QString, input);
        QFETCH(int, status);
        World world;
        WriteBytes(world.output(), kPrevious);
        // More than the output buffer and the blocks in flight hold, so that
        // most of its joined text is in the output's file when the second
        // input is opened.
        const std::string lines = Lines(12 << 20);
        const fs::path text = world.input("a.txt", lines);
        Launch launch = world.launch(
            {"-s", ",", "-o", world.output().string(), text.string(), input.toStdString()});
        launch.inChild = [descriptor] {
            LimitFileSize();
            ::close(descriptor);
        };
        const Finished finished = Run(launch);

        QVERIFY2(finished.exitedWith(status), qPrintable(finished.describe()));
        QVERIFY(ReadBytes(world.output()) == JoinChunk(lines, JoinMode::AllLinesIntoOne, ",", 0));
        QCOMPARE(Names(Snapshot(world.results())), QStringList{u"joined.txt"_s});
    }

    // With -o -, standard output may be a file that is also an input, as in
    // "brindlewick-join a.txt -o - >> a.txt": reading it would never end.
    void inputThatIsStandardOutputsFile_data() {
        QTest::addColumn<QString>("input");  // "out" names the file of standard output
        QTest::addColumn<bool>("asStandardInput");
        QTest::addColumn<QString>("named");
        QTest::newRow("by its name") << u"out"_s << false << u"out"_s;
        QTest::newRow("by a link") << u"link"_s << false << u"link"_s;
        QTest::newRow("as standard input") << u"-"_s << true << u"-"_s;
    }
    void inputThatIsStandardOutputsFile() {
        QFETCH(QString, input);
        QFETCH(bool, asStandardInput);
        QFETCH(QString, named);
        World world;
        const fs::path out = world.root / "child.out";  // where Child puts standard output
        const fs::path link = world.inputs() / "link";
        fs::create_symlink(out, link);
        const auto pathOf = [&](const QString& name) {
            return name == u"out"_s ? out.string() : name == u"link"_s ? link.string() : "-";
        };
        const fs::path first = world.input("first.txt", "a\nb\n");
        const fs::path last = world.input("last.txt", "c\n");
        Launch launch =
            world.launch({"-s", ",", "-o", "-", first.string(), pathOf(input), last.string()});
        launch.inChild = [asStandardInput, out] {
            LimitFileSize();
            if (asStandardInput) {
                ::dup2(::open(out.c_str(), O_RDONLY), 0);
            }
        };
        const Finished finished = Run(launch);

        QVERIFY2(finished.exitedWith(1), qPrintable(finished.describe()));
        QCOMPARE(finished.err,
                 "brindlewick-join: " + pathOf(named) + ": input file is output file\n");
        QCOMPARE(finished.out, std::string("a,b,,c,,"));
    }

    // The new text is on the disk before it takes the output's name, and the
    // name after; standard output is left to its owner. strace records the
    // calls, and makes them fail where a row says so.
    void outputReachesTheDiskBeforeItsName_data() {
        QTest::addColumn<QString>("output");  // "replace", "new", "-" or "fifo"
        QTest::addColumn<QString>("fault");   // what strace injects
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        const QStringList all{u"file"_s, u"rename"_s, u"folder"_s};
        QTest::newRow("replacing an output") << u"replace"_s << QString() << all << 0 << QString();
        QTest::newRow("a new output") << u"new"_s << QString() << all << 0 << QString();
        QTest::newRow("standard output") << u"-"_s << QString() << QStringList{} << 0 << QString();
        QTest::newRow("a FIFO written directly")
            << u"fifo"_s << QString() << QStringList{} << 0 << QString();
        QTest::newRow("the file cannot be flushed")
            << u"replace"_s << u"fsync:error=EIO:when=1"_s << QStringList{u"file"_s} << 1
            << u"Input/output error\n"_s;
        QTest::newRow("the folder's file system cannot flush it")
            << u"replace"_s << u"fsync:error=EINVAL:when=2"_s << all << 0 << QString();
        QTest::newRow("flushing the folder fails")
            << u"replace"_s << u"fsync:error=EIO:when=2"_s << all << 1
            << u"Input/output error (flushing its folder to disk: the new output is "
               u"in place but may not survive a power cut)\n"_s;
    }
    void outputReachesTheDiskBeforeItsName() {
        QFETCH(QString, output);
        QFETCH(QString, fault);
        QFETCH(QStringList, events);
        QFETCH(int, status);
        QFETCH(QString, message);
        QVERIFY2(OnPath("strace"), "strace is missing: scripts/install-deps installs it");
        World world;
        // Some sandboxes forbid tracing altogether; there is nothing to look at then.
        Launch probe = world.launch({"--version"});
        probe.wrapper = {"strace", "-o", (world.root / "probe.log").string(), "-e", "trace=none"};
        if (!Run(probe).exitedWith(0)) {
            QSKIP("strace cannot trace a program here (tracing is not permitted)");
        }
        if (output != u"new"_s) {
            WriteBytes(world.output(), kPrevious);
        }
        const fs::path fifo = world.results() / "fifo";
        int fifoReader = -1;
        if (output == u"fifo"_s) {
            QCOMPARE(::mkfifo(fifo.c_str(), 0600), 0);
            // Open before the run, so its open for writing does not wait.
            fifoReader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            QVERIFY(fifoReader >= 0);
        }
        const fs::path input = world.input("a.txt", "a\nb\n");
        world.takeSnapshots();
        const std::string target = output == u"-"_s      ? "-"
                                   : output == u"fifo"_s ? fifo.string()
                                                         : world.output().string();
        const fs::path log = world.root / "strace.log";
        Launch launch = world.launch({"-s", ",", "-o", target, input.string()});
        launch.wrapper = {"strace",
                          "-f",
                          "-y",
                          "-o",
                          log.string(),
                          "-e",
                          "trace=fsync,fdatasync,rename,renameat,renameat2"};
        if (!fault.isEmpty()) {
            launch.wrapper.push_back("-e");
            launch.wrapper.push_back("inject=" + fault.toStdString());
        }
        const Finished finished = Run(launch);
        std::string fromFifo(64, '\0');
        if (fifoReader >= 0) {
            fromFifo.resize(std::max<ssize_t>(0, ::read(fifoReader, fromFifo.data(), 64)));
            ::close(fifoReader);
        }

        QVERIFY2(finished.exitedWith(status), qPrintable(finished.describe()));
        QCOMPARE(DiskEvents(ReadBytes(log), fs::canonical(world.results())), events);
        QCOMPARE(QString::fromStdString(finished.err),
                 message.isEmpty()
                     ? QString()
                     : u"brindlewick-join: "_s + QString::fromStdString(world.output().string()) +
                           u": "_s + message);
        const std::string joined = "a,b,,";
        if (output == u"-"_s) {
            QCOMPARE(finished.out, joined);
        } else if (output == u"fifo"_s) {
            QCOMPARE(fromFifo, joined);
        } else if (events.contains(u"rename"_s)) {
            QCOMPARE(ReadBytes(world.output()), joined);
            QCOMPARE(Names(Snapshot(world.results())), QStringList{u"joined.txt"_s});
        } else {
            QCOMPARE(Snapshot(world.results()), world.resultsBefore);
        }
    }
};

QTEST_APPLESS_MAIN(CliFaultsTest)
#include "cli_faults_test.moc"
