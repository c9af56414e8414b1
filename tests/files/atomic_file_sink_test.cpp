/*
 * Tests AtomicFileSink and WriteTextFile on POSIX: output that is no regular file is written in
 * place, symbolic links stay links, permission bits and owner survive replacement, a file the
 * process may not write is refused, long names work, and signals, size limits and rollBack leave
 * the expected result. Before each test, init gives a fresh temporary folder holding out.txt with
 * "previous", the baseline that a failed write must leave untouched. Most checks compare the
 * sorted folder listing before and after, so any leftover temporary entry shows up. Work that
 * would end or change the test process runs in a forked child through InChild, whose exit code
 * tells which outcome happened.
 */
#include <QtTest>

#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include "files/atomic_file_sink.h"
#include "files/file_error.h"
#include "files/temporary_file_cleanup.h"
#include "files/text_file.h"
#include "files/utf8_path.h"
#include "support/file_bytes.h"

using namespace brindlewick::files;
namespace fs = std::filesystem;
using Temporary = AtomicFileSink::Temporary;

// Lets Temporary be used as a QTest data column with addColumn and QFETCH.
Q_DECLARE_METATYPE(Temporary)

using brindlewick::testing::ReadBytes;
using brindlewick::testing::WriteBytes;

namespace {

// Sorted so that listings taken before and after a write compare equal whatever order the
// directory gives; names pass through Utf8FromPath so bytes that are not UTF-8 still give an
// entry.
QStringList Entries(const fs::path& folder) {
    QStringList names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names << QString::fromStdString(Utf8FromPath(entry.path().filename()));
    }
    names.sort();
    return names;
}

// Keeps only the permission bits plus setuid, setgid and sticky; a failed stat gives 0, so a
// missing file never matches an expected mode.
mode_t ModeOf(const fs::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// Runs `body` in a child process and gives its wait status, for what would
// end or change the test process itself: signals, limits, other user ids.
template <typename Body>
int InChild(Body body) {
    // Pending stdio output is flushed once here, so the child does not start with a copy of
    // unwritten buffers.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    // _exit makes body's return value the exit code without running the copied process's exit
    // handlers or static destructors; if body ends by a signal instead, the wait status reports
    // that signal.
    if (child == 0) {
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

// Sets the process umask for its lifetime and restores the mask umask returned on destruction, so
// later tests are not affected.
class UmaskScope {
public:
    explicit UmaskScope(mode_t mask) : previous_(::umask(mask)) {}
    ~UmaskScope() { ::umask(previous_); }

private:
    mode_t previous_;
};

}  // namespace

class AtomicFileSinkTest : public QObject {
    Q_OBJECT
private slots:
    void init();

    void nonRegularOutputIsWrittenInPlace_data();
    void nonRegularOutputIsWrittenInPlace();
    void symbolicLinkStaysALink_data();
    void symbolicLinkStaysALink();
    void replacementKeepsPermissionBits_data();
    void replacementKeepsPermissionBits();
    void replacementKeepsOwner();
    void fileTheProcessCannotWriteIsRefused();
    void anyValidNameWorks_data();
    void anyValidNameWorks();
    void endingSignalLeavesNothingBehind_data();
    void endingSignalLeavesNothingBehind();
    void writeBeyondSizeLimitIsReported_data();
    void writeBeyondSizeLimitIsReported();
    void rollBackDropsTheTail_data();
    void rollBackDropsTheTail();

private:
    fs::path file(const std::string& name) const { return folder() / PathFromUtf8(name); }
    fs::path folder() const { return PathFromUtf8(folder_->path().toStdString()); }

    // Replaced in init before every test, which destroys the previous QTemporaryDir and with it
    // the last test's folder.
    std::unique_ptr<QTemporaryDir> folder_;
};

void AtomicFileSinkTest::init() {
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    WriteBytes(file("out.txt"), "previous");
}

void AtomicFileSinkTest::nonRegularOutputIsWrittenInPlace_data() {
    QTest::addColumn<bool>("device");
    QTest::newRow("FIFO") << false;
    QTest::newRow("character device") << true;
}

// A FIFO or device must be written directly: an unchanged listing shows no temporary was made and
// no rename replaced the node, and lstat shows the node kept its type.
void AtomicFileSinkTest::nonRegularOutputIsWrittenInPlace() {
    QFETCH(bool, device);
    const fs::path output = file("output");
    if (device) {
        if (::geteuid() != 0) {
            QSKIP("making a device node needs root");
        }
        // The null device, made inside the test folder.
        if (::mknod(output.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
            QSKIP("device nodes cannot be made here");
        }
    } else {
        QCOMPARE(::mkfifo(output.c_str(), 0600), 0);
    }
    // A reader first, so that opening the FIFO for writing does not wait.
    const int reader = device ? -1 : ::open(output.c_str(), O_RDONLY | O_NONBLOCK);
    const QStringList before = Entries(folder());

    WriteTextFile("joined", output);
    QCOMPARE(Entries(folder()), before);
    struct stat status {};
    QCOMPARE(::lstat(output.c_str(), &status), 0);
    QVERIFY(device ? S_ISCHR(status.st_mode) : S_ISFIFO(status.st_mode));
    if (!device) {
        // Zero-filled, so the string built from it ends after the six bytes read.
        char received[16] = {};
        QCOMPARE(::read(reader, received, sizeof received), ssize_t{6});
        QCOMPARE(std::string(received), std::string("joined"));
        ::close(reader);
    }
}

void AtomicFileSinkTest::symbolicLinkStaysALink_data() {
    QTest::addColumn<Temporary>("temporary");
    QTest::addColumn<bool>("targetExists");
    QTest::addColumn<bool>("chained");
    QTest::newRow("to a file") << Temporary::Unnamed << true << false;
    QTest::newRow("to a file, named temporary") << Temporary::Named << true << false;
    QTest::newRow("to a new file") << Temporary::Unnamed << false << false;
    QTest::newRow("through another link") << Temporary::Named << true << true;
}

// Whether given the link itself or a link to it, the sink must write through to the final target
// while each link keeps its own relative target text; both folders' listings show no temporary
// left beside the link or beside the target.
void AtomicFileSinkTest::symbolicLinkStaysALink() {
    QFETCH(Temporary, temporary);
    QFETCH(bool, targetExists);
    QFETCH(bool, chained);
    fs::create_directory(file("real"));
    if (targetExists) {
        WriteBytes(file("real/target.txt"), "old text");
    }
    // Relative, so they are followed from their own folder.
    fs::create_symlink("real/target.txt", file("link"));
    if (chained) {
        fs::create_symlink("link", file("outer"));
    }
    const fs::path given = file(chained ? "outer" : "link");
    const QStringList before = Entries(folder());

    {
        // The sink's scope closes before the checks, so its destruction is part of what is
        // checked.
        AtomicFileSink sink(given, temporary);
        sink.write("new text");
        sink.finish();
    }
    QVERIFY(fs::is_symlink(file("link")));
    QCOMPARE(fs::read_symlink(file("link")), fs::path("real/target.txt"));
    QVERIFY(!chained || fs::is_symlink(file("outer")));
    QCOMPARE(ReadBytes(file("real/target.txt")), std::string("new text"));
    QCOMPARE(Entries(folder()), before);
    QCOMPARE(Entries(file("real")), QStringList{u"target.txt"_qs});
}

// An existing file keeps its own mode whatever the umask; a new one follows the umask, e.g. 0666
// with umask 027 gives 0640.
void AtomicFileSinkTest::replacementKeepsPermissionBits_data() {
    QTest::addColumn<Temporary>("temporary");
    QTest::addColumn<int>("oldMode");  // -1: no old file
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("mode");
    for (const Temporary temporary : {Temporary::Unnamed, Temporary::Named}) {
        const char* kind = temporary == Temporary::Unnamed ? "unnamed" : "named";
        QTest::addRow("private file, open umask, %s", kind) << temporary << 0600 << 0 << 0600;
        QTest::addRow("shared file, strict umask, %s", kind) << temporary << 0664 << 077 << 0664;
        QTest::addRow("odd bits, %s", kind) << temporary << 0705 << 022 << 0705;
        QTest::addRow("new file, %s", kind) << temporary << -1 << 027 << 0640;
    }
}

void AtomicFileSinkTest::replacementKeepsPermissionBits() {
    QFETCH(Temporary, temporary);
    QFETCH(int, oldMode);
    QFETCH(int, mask);
    QFETCH(int, mode);
    const fs::path output = file("out.txt");
    if (oldMode < 0) {
        fs::remove(output);
    } else {
        QCOMPARE(::chmod(output.c_str(), static_cast<mode_t>(oldMode)), 0);
    }
    const UmaskScope umask(static_cast<mode_t>(mask));

    AtomicFileSink sink(output, temporary);
    // The named temporary is found by its ".bwj-" part; exactly one such entry must exist while
    // the sink is open.
    if (temporary == Temporary::Named) {
        // Before its first byte, the temporary file is no more open than the result.
        const QStringList entries = Entries(folder()).filter(u".bwj-"_qs);
        QCOMPARE(entries.size(), 1);
        QCOMPARE(ModeOf(file(entries[0].toStdString())), static_cast<mode_t>(mode));
    }
    sink.write("new");
    sink.finish();
    QCOMPARE(ModeOf(output), static_cast<mode_t>(mode));
    QCOMPARE(ReadBytes(output), std::string("new"));
}

// Only root can hand the file to another user id; replacing it must keep both uid and gid rather
// than take the writer's.
void AtomicFileSinkTest::replacementKeepsOwner() {
    if (::geteuid() != 0) {
        QSKIP("giving a file to another user needs root");
    }
    const fs::path output = file("out.txt");
    QCOMPARE(::chown(output.c_str(), 65534, 65534), 0);
    WriteTextFile("new", output);
    struct stat status {};
    QCOMPARE(::stat(output.c_str(), &status), 0);
    QCOMPARE(status.st_uid, uid_t{65534});
    QCOMPARE(status.st_gid, gid_t{65534});
    QCOMPARE(ReadBytes(output), std::string("new"));
}

// Its folder would let the process replace it; the file itself says no.
void AtomicFileSinkTest::fileTheProcessCannotWriteIsRefused() {
    if (::geteuid() != 0) {
        QSKIP("acting as another user needs root");
    }
    // The folder is opened to everyone, so the other user could create and rename there; only
    // out.txt's 0644 mode denies the write.
    QCOMPARE(::chmod(folder_->path().toLocal8Bit().constData(), 0777), 0);
    const fs::path output = file("out.txt");
    QCOMPARE(::chmod(output.c_str(), 0644), 0);
    const QStringList before = Entries(folder());

    // Exit codes: 3 when the ids cannot be switched, 1 when the write wrongly succeeds, 2 when the
    // error names another path or errno, 0 for EACCES on the output path.
    const int status = InChild([&] {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
            return 3;
        }
        try {
            WriteTextFile("new", output);
            return 1;
        } catch (const WriteError& error) {
            return error.path() == Utf8FromPath(output) && error.errorNumber() == EACCES ? 0 : 2;
        }
    });
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
    QCOMPARE(ReadBytes(output), std::string("previous"));
    QCOMPARE(Entries(folder()), before);
}

void AtomicFileSinkTest::anyValidNameWorks_data() {
    QTest::addColumn<Temporary>("temporary");
    QTest::addColumn<int>("length");
    QTest::newRow("238 bytes") << Temporary::Unnamed << 238;
    QTest::newRow("255 bytes") << Temporary::Unnamed << 255;
    QTest::newRow("255 bytes, named temporary") << Temporary::Named << 255;
}

// Names at the length limit must still work, including with a named temporary beside them; two
// entries afterwards means out.txt and the long file, with no temporary left.
void AtomicFileSinkTest::anyValidNameWorks() {
    QFETCH(Temporary, temporary);
    QFETCH(int, length);
    const fs::path output = file(std::string(static_cast<std::size_t>(length), 'n'));
    WriteBytes(output, "previous");

    AtomicFileSink sink(output, temporary);
    sink.write("new");
    sink.finish();
    QCOMPARE(ReadBytes(output), std::string("new"));
    QCOMPARE(Entries(folder()).size(), 2);
}

void AtomicFileSinkTest::endingSignalLeavesNothingBehind_data() {
    QTest::addColumn<Temporary>("temporary");
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("killed") << Temporary::Unnamed << SIGKILL;
    QTest::newRow("terminated") << Temporary::Unnamed << SIGTERM;
    QTest::newRow("named, interrupted") << Temporary::Named << SIGINT;
    QTest::newRow("named, terminated") << Temporary::Named << SIGTERM;
    QTest::newRow("named, hung up") << Temporary::Named << SIGHUP;
    QTest::newRow("named, quit") << Temporary::Named << SIGQUIT;
}

// SIGKILL cannot be caught, so it is paired only with an unnamed temporary; for the others, the
// cleanup must remove the temporary and still let the signal end the child, which WTERMSIG
// confirms.
void AtomicFileSinkTest::endingSignalLeavesNothingBehind() {
#ifdef __SANITIZE_THREAD__
    // The child's own signal handler runs in a forked copy of a threaded
    // process, which ThreadSanitizer does not support.
    QSKIP("a signal in a forked child cannot be watched under ThreadSanitizer");
#endif
    QFETCH(Temporary, temporary);
    QFETCH(int, signalNumber);
    const QStringList before = Entries(folder());

    const int status = InChild([&] {
        // A quit would otherwise leave a core file.
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        InstallTemporaryFileCleanup();
        AtomicFileSink sink(file("out.txt"), temporary);
        sink.write(std::string(100000, 'x'));
        ::raise(signalNumber);
        // Reached only if raise returns without ending the child, which fails the WIFSIGNALED
        // check.
        return 1;
    });
    QVERIFY(WIFSIGNALED(status));
    QCOMPARE(WTERMSIG(status), signalNumber);
    QCOMPARE(Entries(folder()), before);
    QCOMPARE(ReadBytes(file("out.txt")), std::string("previous"));
}

void AtomicFileSinkTest::writeBeyondSizeLimitIsReported_data() {
    QTest::addColumn<Temporary>("temporary");
    QTest::newRow("unnamed") << Temporary::Unnamed;
    QTest::newRow("named") << Temporary::Named;
}

// With a 4096-byte file size limit, writing 10000 bytes must end in a WriteError with EFBIG and a
// normal exit, leaving out.txt and the listing as they were; exit 1 means the write was not
// refused.
void AtomicFileSinkTest::writeBeyondSizeLimitIsReported() {
    QFETCH(Temporary, temporary);
    const QStringList before = Entries(folder());

    const int status = InChild([&] {
        InstallTemporaryFileCleanup();
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        try {
            AtomicFileSink sink(file("out.txt"), temporary);
            sink.write(std::string(10000, 'x'));
            sink.finish();
            return 1;
        } catch (const WriteError& error) {
            return error.errorNumber() == EFBIG ? 0 : 2;
        }
    });
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
    QCOMPARE(Entries(folder()), before);
    QCOMPARE(ReadBytes(file("out.txt")), std::string("previous"));
}

void AtomicFileSinkTest::rollBackDropsTheTail_data() {
    QTest::addColumn<Temporary>("temporary");
    QTest::newRow("unnamed") << Temporary::Unnamed;
    QTest::newRow("named") << Temporary::Named;
}

// rollBack(6) keeps the first six bytes, "kept, ", and discards the 200000 bytes after them, so
// the next write continues from there.
void AtomicFileSinkTest::rollBackDropsTheTail() {
    QFETCH(Temporary, temporary);
    AtomicFileSink sink(file("out.txt"), temporary);
    sink.write("kept, ");
    sink.write(std::string(200000, 'x'));
    QVERIFY(sink.rollBack(6));
    sink.write("and then more");
    sink.finish();
    QCOMPARE(ReadBytes(file("out.txt")), std::string("kept, and then more"));
}

// No application object is made; these tests need no event loop.
QTEST_APPLESS_MAIN(AtomicFileSinkTest)
#include "atomic_file_sink_test.moc"
