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
#include <sys/stat.h>

#include "fault_support.h"
#include "platform/settings_store.h"
#include "support/fake_desktop.h"
#include "window/form1.h"

using namespace brindlewick::testing;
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

fs::perms Permissions(const fs::path& path) {
    return fs::status(path).permissions() & fs::perms::mask;
}

// Sends a press, moves over each row in turn and a release to the list, as a
// mouse drag of the first row would.
void DragWithTheMouse(Form1& form, int fromRow, const QList<int>& overRows) {
    QAbstractItemView& view = form.listView();
    QWidget* viewport = view.viewport();
    const auto centre = [&](int row) {
        return view.visualRect(view.model()->index(row, 0)).center();
    };
    QTest::mousePress(viewport, Qt::LeftButton, {}, centre(fromRow));
    for (const int row : overRows) {
        QMouseEvent move(QEvent::MouseMove, centre(row), viewport->mapToGlobal(centre(row)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &move);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, centre(overRows.last()));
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
        // The old output stays until a whole new one can replace it.
        QCOMPARE(Snapshot(world.results()), resultsBefore);
        world.checkUntouched();
        w.checkIdle();
    }

    // The old output is replaced only by a whole new one; until then it stays
    // as it was, bytes and permissions, and an input that is the output is
    // read as its old text.
    void theOldOutputStaysUntilReplaced_data() {
        QTest::addColumn<bool>("everyInputFails");
        QTest::newRow("every input fails") << true;
        QTest::newRow("the output listed as an input") << false;
    }
    void theOldOutputStaysUntilReplaced() {
        QFETCH(bool, everyInputFails);
        World world;
        Window w(world);
        WriteBytes(world.output(), "old");
        fs::permissions(world.output(), fs::perms(0640));
        if (everyInputFails) {
            w.list({world.inputs() / "missing.txt", world.inputs() / "gone.txt"});
            w.desktop.answerMessage(MessageAnswer::Ok);
            w.desktop.answerMessage(MessageAnswer::Ok);
        } else {
            w.list({world.input("a.txt", "a\n"), world.output()});
            w.desktop.answerMessage(MessageAnswer::Ok);
        }
        world.takeSnapshots();
        w.click(2);

        if (everyInputFails) {
            w.checkReported(world.inputs() / "missing.txt", u"No such file or directory"_s);
            QVERIFY(!w.saidDone());
            QCOMPARE(ReadBytes(world.output()), std::string("old"));
        } else {
            QVERIFY(w.saidDone());
            QCOMPARE(ReadBytes(world.output()), std::string("a,,old,"));
        }
        QCOMPARE(Permissions(world.output()), fs::perms(0640));
        QCOMPARE(Snapshot(world.results()).size(), std::size_t{1});
        world.checkUntouched();
        w.checkIdle();
    }

    // The window writes its output by the command line's rules: a read-only
    // output is refused, even through a link, and a link stays a link.
    void outputFollowsTheCommandLinesRules_data() {
        QTest::addColumn<bool>("throughALink");
        QTest::addColumn<int>("mode");
        QTest::newRow("read-only") << false << 0444;
        QTest::newRow("link to a read-only file") << true << 0444;
        QTest::newRow("link to a writable file") << true << 0640;
    }
    void outputFollowsTheCommandLinesRules() {
        QFETCH(bool, throughALink);
        QFETCH(int, mode);
        World world;
        Window w(world);
        const fs::path target = throughALink ? world.root / "elsewhere.txt" : world.output();
        WriteBytes(target, "old");
        fs::permissions(target, fs::perms(mode));
        if (throughALink) {
            fs::create_symlink(target, world.output());
        }
        w.list({world.input("a.txt", "a")});
        world.takeSnapshots();
        w.desktop.answerMessage(MessageAnswer::Ok);
        w.click(2);

        const bool writable = (mode & 0200) != 0;
        QCOMPARE(w.saidDone(), writable);
        if (!writable) {
            w.checkReported(world.output(), u"Permission denied"_s);
            QVERIFY(w.messages().first().text.contains(u"PushButton2_Click at line 228"_s));
        }
        QCOMPARE(ReadBytes(target), std::string(writable ? "a," : "old"));
        QCOMPARE(Permissions(target), fs::perms(mode));
        QCOMPARE(fs::is_symlink(world.output()), throughALink);
        world.checkUntouched();
        w.checkIdle();
    }

    // While a run works, nothing can change the entries it reads: mouse drags,
    // Delete and a folder scan that ends meanwhile (whose own busy state ends
    // with it) leave them alone; entries added go after them and wait.
    void theRunJoinsTheListAsItStoodAtItsStart() {
        World world;
        Window w(world);
        const fs::path a = world.input("a.txt", "a"), b = world.input("b.txt", "b"),
                       c = world.input("c.txt", "c");
        fs::create_directories(world.inputs() / "more");
        WriteBytes(world.inputs() / "more" / "m.txt", "m");
        w.list({a, b, c});
        QStringList busyAfterScan;
        w.desktop.duringProcessEvents = [&] {
            if (w.desktop.processEventsCount() != 1) {
                return;
            }
            w.click(3);  // the scan takes turns of its own and ends inside this one
            busyAfterScan << (w.form.pointer().isBusy() ? u"busy"_s : u"idle"_s);
            w.form.listView().setCurrentIndex(w.form.fileList().index(0));
            QTest::keyClick(&w.form.listView(), Qt::Key_Delete);
            DragWithTheMouse(w.form, 0, {1, 2});
            w.form.fileList().append(Text(world.input("late.txt", "late")));
        };
        w.desktop.answerText(u"txt"_s);
        w.desktop.answerFolder(Text(world.inputs() / "more"));
        w.desktop.answerMessage(MessageAnswer::Ok);
        w.click(2);

        QCOMPARE(busyAfterScan, QStringList{u"busy"_s});
        QVERIFY(w.saidDone());
        QCOMPARE(ReadBytes(world.output()), std::string("a,b,c,"));
        QCOMPARE(w.form.fileList().paths(),
                 (QStringList{Text(a), Text(b), Text(c), Text(world.inputs() / "more" / "m.txt"),
                              Text(world.inputs() / "late.txt")}));
        w.checkIdle();
    }

    // A listed FIFO is read as its writer gives; while it gives nothing the
    // window keeps its turns, so Esc and closing end the run at once and the
    // old output stays.
    void fifoInputNeverFreezesTheWindow_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("no writer, window closed") << u"close"_s;
        QTest::newRow("no writer, stopped") << u"stop"_s;
        QTest::newRow("slow writer") << u"write"_s;
    }
    void fifoInputNeverFreezesTheWindow() {
        QFETCH(QString, how);
        World world;
        Window w(world);
        const fs::path fifo = world.inputs() / "fed";
        QCOMPARE(::mkfifo(fifo.c_str(), 0600), 0);
        WriteBytes(world.output(), "previous");
        w.list({world.input("a.txt", "a"), fifo, world.input("c.txt", "c")});
        world.takeSnapshots();
        const auto resultsBefore = Snapshot(world.results());
        FifoWriter writer(fifo);
        // Turn 1 comes before a.txt, turn 2 before the FIFO; every later one
        // while the FIFO is waited for.
        w.desktop.duringProcessEvents = [&] {
            const int turn = w.desktop.processEventsCount();
            if (how == u"close"_s && turn == 4) {
                w.form.close();
            } else if (how == u"stop"_s && turn == 4) {
                w.form.StopJoining();
            } else if (how == u"write"_s && turn == 3) {
                QVERIFY(writer.open());
                QVERIFY(writer.write("fi"));
            } else if (how == u"write"_s && turn == 4) {
                QVERIFY(writer.write("fo\nmore"));
            } else if (how == u"write"_s && turn == 5) {
                writer.close();
            }
        };
        if (how == u"stop"_s) {
            w.desktop.answerMessage(MessageAnswer::Yes);
        } else if (how == u"write"_s) {
            w.desktop.answerMessage(MessageAnswer::Ok);
        }
        w.click(2);

        QVERIFY(w.desktop.processEventsCount() >= 4);
        if (how == u"write"_s) {
            QVERIFY(w.saidDone());
            QCOMPARE(ReadBytes(world.output()), std::string("a,fifo,more,c,"));
        } else {
            QCOMPARE(w.form.closing(), how == u"close"_s);
            QVERIFY(!w.saidDone());
            QCOMPARE(Snapshot(world.results()), resultsBefore);
        }
        QVERIFY(!w.form.isJoining());
        world.checkUntouched();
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
            if (w.desktop.processEventsCount() != 2) {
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
            if (w.desktop.processEventsCount() == 2) {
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
        // The old output stays as it was, and nothing else is left beside it.
        QCOMPARE(Snapshot(world.results()),
                 (std::map<std::string, std::string>{{"joined.txt", "previous"}}));
        world.checkUntouched();
    }

    void closingDuringATurnOfARun() {
        World world;
        Window w(world);
        w.list({world.input("a.txt", "a\n"), world.input("b.txt", "b\n"),
                world.input("c.txt", "c\n")});
        WriteBytes(world.output(), "previous");
        world.takeSnapshots();
        const auto resultsBefore = Snapshot(world.results());
        w.desktop.duringProcessEvents = [&] {
            if (w.desktop.processEventsCount() == 2) {
                w.form.close();
            }
        };
        w.click(2);

        QVERIFY(w.form.closing());
        QVERIFY(w.messages().isEmpty());
        QCOMPARE(Snapshot(world.results()), resultsBefore);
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
        // A tree this small is scanned between two turns: the one as the scan
        // starts is the turn it is closed in.
        w.desktop.duringProcessEvents = [&] {
            if (w.desktop.processEventsCount() == 1) {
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
