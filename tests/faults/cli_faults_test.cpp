// brindlewick-join under faults: limits, full and read-only file systems,
// inputs and folders that vanish during the run, and ending signals. After
// each: the failure names the file and the reason, nothing claims success,
// no half-written output or temporary file is left, the inputs and the
// settings file are as they were.

#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>

#include "fault_support.h"
#include "join/text_joiner.h"

using namespace brindlewick::faults;
using brindlewick::join::JoinChunk;
using brindlewick::join::JoinMode;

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
        return {std::move(arguments), root / "work", root / "config", {}};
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
};

QTEST_APPLESS_MAIN(CliFaultsTest)
#include "cli_faults_test.moc"
