// The window's run under faults, over the scripted desktop: a size limit, a
// full or read-only results folder, an input or the results folder going
// away during a turn, ending signals, and closing the window during a run
// or a folder scan. After each: the failure is shown with the file and the
// reason and no "Done." claims otherwise, nothing half-written or temporary
// is left, the inputs and the settings file are as they were.

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>

#include "fault_support.h"
#include "platform/settings_store.h"
#include "support/fake_desktop.h"
#include "window/form1.h"

using namespace Qt::StringLiterals;
using namespace brindlewick::faults;
using namespace brindlewick::platform;
using brindlewick::window::Form1;
using brindlewick::window::PointerState;

namespace {

QString Text(const fs::path& path) {
    return QString::fromStdString(path.string());
}

// Folders made by the test, so that a window in a forked child that never
// returns leaves nothing of its own behind.
struct World {
    World() : root(folder.root()) {
        for (const char* name : {"inputs", "results", "app"}) {
            fs::create_directories(root / name);
        }
    }
    fs::path inputs() const { return root / "inputs"; }
    fs::path results() const { return root / "results"; }
    fs::path output() const { return results() / "joined.txt"; }
    fs::path settingsFile() const { return root / "settings.ini"; }
    fs::path input(const std::string& name, const std::string& bytes) const {
        WriteBytes(inputs() / name, bytes);
        return inputs() / name;
    }
    void takeSnapshots() {
        inputsBefore = Snapshot(inputs());
        settingsBefore = ReadBytes(settingsFile());
    }
    // The inputs and the settings survive every fault.
    void checkUntouched() const {
        QCOMPARE(Snapshot(inputs()), inputsBefore);
        QCOMPARE(ReadBytes(settingsFile()), settingsBefore);
        checkSettings();
    }
    // Read back by a store of its own, as the next start would.
    void checkSettings() const {
        const SettingsStore stored(Text(settingsFile()));
        QCOMPARE(stored.ReadSetting(u"Text1"_s, u"absent"_s), u","_s);
        QCOMPARE(stored.ReadSetting(u"Text2"_s, u"absent"_s), Text(results()));
    }

    TestFolder folder;
    fs::path root;
    std::map<std::string, std::string> inputsBefore;
    std::string settingsBefore;
};

// A started window over the world's folders, a comma as the separator.
struct Window {
    explicit Window(const World& world)
        : settings(Text(world.settingsFile())),
          form({desktop, settings, Text(world.root / "app"), [] { return 0.0; }}) {
        form.Form_Load();
        form.findChild<QLineEdit*>(u"Text1"_s)->setText(u","_s);
        form.findChild<QLineEdit*>(u"Text2"_s)->setText(Text(world.results()));
    }
    void list(const std::vector<fs::path>& paths) {
        for (const fs::path& path : paths) {
            form.fileList().append(Text(path));
        }
    }
    void click(int button) {
        form.findChild<QAbstractButton*>(u"PushButton%1"_s.arg(button))->click();
    }
    QList<DesktopCall> messages() const { return desktop.callsOf(DesktopCall::Kind::Message); }
    bool saidDone() const {
        for (const DesktopCall& call : messages()) {
            if (call.text.startsWith(u"Done."_s)) {
                return true;
            }
        }
        return false;
    }
    // The one error shown names the file and gives the reason.
    void checkReported(const fs::path& file, const QString& reason) const {
        const QList<DesktopCall> shown = messages();
        QVERIFY(!shown.isEmpty());
        QCOMPARE(shown.first().title, u"Application Error"_s);
        QVERIFY2(shown.first().text.startsWith(Text(file) + u": "_s + reason),
                 qPrintable(shown.first().text));
    }
    void checkIdle() {
        QVERIFY(!form.isJoining());
        QCOMPARE(form.pointer().value(), PointerState::Default);
    }

    FakeDesktop desktop;
    SettingsStore settings;
    Form1 form;
};

std::string Lines(std::size_t bytes) {
    std::string text;
    while (text.size() < bytes) {
        text += "a line of text that is neither short nor long\n";
    }
    return text;
}

// Runs `body` in a forked child, for what would end the test process itself.
// The child goes on with Qt after fork(), which ThreadSanitizer does not
// support in a process with threads (QtTest's watchdog is one).
#ifdef __SANITIZE_THREAD__
#define SKIP_FORKED_WINDOW() QSKIP("a window in a forked child cannot run under ThreadSanitizer")
#else
#define SKIP_FORKED_WINDOW()
#endif
template <typename Body>
pid_t InChild(Body body) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(body());
    }
    return child;
}

int WaitFor(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

}  // namespace

class WindowFaultsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QGuiApplication::setQuitOnLastWindowClosed(false); }

    void outputOverTheSizeLimit() {
        World world;
        Window w(world);
        const fs::path input = world.input("big.txt", Lines(300 * 1024));
        w.list({input});
        world.takeSnapshots();
        rlimit saved{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        const auto savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        {
            // The soft limit only, so it can be raised back.
            const rlimit limit{64 * 1024, saved.rlim_max};
            QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limit), 0);
            w.desktop.answerMessage(MessageAnswer::Ok);
            w.click(2);
            ::setrlimit(RLIMIT_FSIZE, &saved);
            std::signal(SIGXFSZ, savedHandler);
        }
        w.checkReported(world.output(), u"File too large"_s);
        QVERIFY(!w.saidDone());
        QCOMPARE(Snapshot(world.results()), (std::map<std::string, std::string>{}));
        world.checkUntouched();
        w.checkIdle();
    }

    // Where nothing ignores SIGXFSZ the signal ends the process at the limit;
    // even then nothing is left behind.
    void outputOverTheSizeLimitWithTheSignalAtItsDefault() {
        SKIP_FORKED_WINDOW();
        World world;
        const fs::path input = world.input("big.txt", Lines(300 * 1024));
        const pid_t child = InChild([&] {
            Window w(world);
            w.list({input});
            const rlimit limit{64 * 1024, 64 * 1024};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            std::signal(SIGXFSZ, SIG_DFL);
            w.desktop.answerMessage(MessageAnswer::Ok);
            w.click(2);
            // Reached only where the failure was caught: it must be shown, not "Done.".
            return !w.saidDone() && !w.messages().isEmpty() ? 0 : 1;
        });
        const int status = WaitFor(child);
        QVERIFY2((WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) ||
                     (WIFEXITED(status) && WEXITSTATUS(status) == 0),
                 qPrintable(QString::number(status)));
        QCOMPARE(Snapshot(world.results()), (std::map<std::string, std::string>{}));
        QCOMPARE(ReadBytes(input), Lines(300 * 1024));
        world.checkSettings();
    }

    void fullOrReadOnlyResultsFolder_data() {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("full") << false;
        QTest::newRow("read-only") << true;
    }
    void fullOrReadOnlyResultsFolder() {
        QFETCH(bool, readOnly);
        if (!IsRoot() && !readOnly) {
            QSKIP(
                "filling a file system of the test's own needs a tmpfs, which only root may mount");
        }
        World world;
        std::optional<SmallFileSystem> small;
        if (IsRoot()) {
            small.emplace(world.results());
            QVERIFY2(small->mounted(), "mounting a small tmpfs failed");
        }
        WriteBytes(world.output(), "previous");
        Window w(world);
        const fs::path input = world.input("big.txt", Lines(1024 * 1024));
        w.list({input});
        QString reason = u"No space left on device"_s;
        if (readOnly && IsRoot()) {
            QVERIFY(small->makeReadOnly());
            reason = u"Read-only file system"_s;
        } else if (readOnly) {
            fs::permissions(world.results(), fs::perms(0555));
            reason = u"Permission denied"_s;
        }
        world.takeSnapshots();
        const auto resultsBefore = Snapshot(world.results());
        w.desktop.answerMessage(MessageAnswer::Ok);
        w.click(2);
        std::error_code ignored;
        fs::permissions(world.results(), fs::perms(0755), ignored);

        w.checkReported(world.output(), reason);
        QVERIFY(!w.saidDone());
        // A full folder lost the old output before the run, as every run does;
        // a read-only one could not lose it.
        if (readOnly) {
            QCOMPARE(Snapshot(world.results()), resultsBefore);
        } else {
            QCOMPARE(Snapshot(world.results()), (std::map<std::string, std::string>{}));
        }
        world.checkUntouched();
        w.checkIdle();
    }

    void inputFailsDuringATurn_data() {
        QTest::addColumn<bool>("removed");
        QTest::newRow("removed") << true;
        QTest::newRow("unreadable") << false;
    }
    void inputFailsDuringATurn() {
        QFETCH(bool, removed);
        World world;
        Window w(world);
        const fs::path victim = world.input("victim.txt", "victim\n");
        w.list({world.input("a.txt", "a\n"), victim, world.input("c.txt", "c")});
        QString reason = u"No such file or directory"_s;
        w.desktop.duringProcessEvents = [&] {
            // The turn before the second file.
            if (w.desktop.processEventsCount() != 3) {
                return;
            }
            fs::remove(victim);
            if (!removed && IsRoot()) {
                // Root reads any file; a folder no read can take.
                fs::create_directory(victim);
                reason = u"Is a directory"_s;
            } else if (!removed) {
                WriteBytes(victim, "victim\n");
                fs::permissions(victim, fs::perms::none);
                reason = u"Permission denied"_s;
            }
            world.takeSnapshots();
        };
        w.desktop.answerMessage(MessageAnswer::Ok);
        w.desktop.answerMessage(MessageAnswer::Ok);
        w.click(2);

        // The failed input is reported first and adds nothing; the rest are joined.
        w.checkReported(victim, reason);
        QCOMPARE(ReadBytes(world.output()), std::string("a,,c,"));
        QCOMPARE(w.messages().size(), 2);
        QVERIFY(w.messages().last().text.startsWith(u"Done."_s));
        QCOMPARE(Snapshot(world.results()).size(), std::size_t{1});
        world.checkUntouched();
        w.checkIdle();
    }

    void resultsFolderVanishesDuringATurn() {
        World world;
        Window w(world);
        w.list({world.input("a.txt", "a\n"), world.input("b.txt", "b\n")});
        world.takeSnapshots();
        w.desktop.duringProcessEvents = [&] {
            if (w.desktop.processEventsCount() == 3) {
                fs::remove_all(world.results());
            }
        };
        w.desktop.answerMessage(MessageAnswer::Ok);
        w.click(2);

        w.checkReported(world.output(), u"No such file or directory"_s);
        QVERIFY(!w.saidDone());
        QVERIFY(!fs::exists(world.results()));
        world.checkUntouched();
        w.checkIdle();
    }

    // The window in a child reads a FIFO the test feeds, so the signal
    // provably lands during the run.
    void endingSignalDuringTheRun_data() {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGKILL") << int(SIGKILL);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGTERM") << int(SIGTERM);
    }
    void endingSignalDuringTheRun() {
        QFETCH(int, signalNumber);
        SKIP_FORKED_WINDOW();
        World world;
        const fs::path fifo = world.inputs() / "fed";
        QCOMPARE(::mkfifo(fifo.c_str(), 0600), 0);
        const fs::path other = world.input("other.txt", "other\n");
        WriteBytes(world.output(), "previous");
        const pid_t child = InChild([&] {
            for (const int each : {SIGINT, SIGTERM}) {
                std::signal(each, SIG_DFL);
            }
            Window w(world);
            w.list({other, fifo});
            w.desktop.answerMessage(MessageAnswer::Ok);
            w.click(2);
            return 3;
        });
        FifoWriter writer(fifo);
        QVERIFY(writer.open());
        QVERIFY(writer.write(Lines(256 * 1024)));
        world.takeSnapshots();
        QCOMPARE(::kill(child, signalNumber), 0);
        const int status = WaitFor(child);
        writer.close();

        QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber,
                 qPrintable(QString::number(status)));
        // The old output went before the run, as always; nothing came in its place.
        QCOMPARE(Snapshot(world.results()), (std::map<std::string, std::string>{}));
        world.checkUntouched();
    }

    void closingDuringATurnOfARun() {
        World world;
        Window w(world);
        w.list({world.input("a.txt", "a\n"), world.input("b.txt", "b\n"),
                world.input("c.txt", "c\n")});
        world.takeSnapshots();
        w.desktop.duringProcessEvents = [&] {
            if (w.desktop.processEventsCount() == 3) {
                w.form.close();
            }
        };
        w.click(2);

        QVERIFY(w.form.closing());
        QVERIFY(w.messages().isEmpty());
        QCOMPARE(Snapshot(world.results()), (std::map<std::string, std::string>{}));
        QVERIFY(!w.form.isJoining());
        world.checkUntouched();
    }

    void closingDuringATurnOfAFolderScan() {
        World world;
        Window w(world);
        for (const char* name : {"t/a.txt", "t/b/c.txt", "t/b/d/e.txt", "t/f/g.txt"}) {
            fs::create_directories((world.inputs() / name).parent_path());
            WriteBytes(world.inputs() / name, "x");
        }
        world.takeSnapshots();
        w.desktop.duringProcessEvents = [&] {
            if (w.desktop.processEventsCount() == 2) {
                w.form.close();
            }
        };
        w.desktop.answerText(u"txt"_s);
        w.desktop.answerFolder(Text(world.inputs() / "t"));
        w.click(3);

        QVERIFY(w.form.closing());
        QVERIFY(w.messages().isEmpty());
        QVERIFY(w.form.fileList().count() < 4);
        QCOMPARE(w.form.pointer().value(), PointerState::Default);
        QCOMPARE(Snapshot(world.inputs()), world.inputsBefore);
        world.checkSettings();
    }
};

QTEST_MAIN(WindowFaultsTest)
#include "window_faults_test.moc"
