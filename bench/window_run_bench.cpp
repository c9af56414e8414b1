// "Start Joining" through the real window and event loop against the command
// line on the same 1 GiB of input: the runs' times, the longest gap between
// two turns of the window's event processing, and the peak memory. Every run
// writes a new joined.txt, as replacing a file by renaming makes ext4 write
// the new one out at once, which would swamp the rest.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "cli/join_command.h"
#include "platform/settings_store.h"
#include "window/form1.h"

using namespace Qt::StringLiterals;
using namespace brindlewick;

namespace {

constexpr int kFiles = 8;
constexpr std::size_t kFileSize = std::size_t{128} << 20;

// Answers every dialog at once and times the gaps between event turns.
class MeasuringDesktop final : public platform::Desktop {
public:
    platform::MessageAnswer showMessage(const QString& /*text*/, platform::MessageStyle /*style*/,
                                        const QString& /*title*/) override {
        noteTurn();
        return platform::MessageAnswer::Ok;
    }
    QString askText(const QString& /*prompt*/, const QString& /*title*/,
                    const QString& defaultText) override {
        return defaultText;
    }
    QStringList chooseFiles(const QString& /*title*/, const QString& /*filter*/) override {
        return {};
    }
    QString chooseFolder(const QString& /*title*/, const QString& /*startFolder*/) override {
        return {};
    }
    void openFolder(const QString& /*path*/) override {}
    void openAddress(const QUrl& /*address*/) override {}
    QString chooseSaveFile(const QString& /*title*/, const QString& /*filter*/) override {
        return {};
    }
    void openFile(const QString& /*path*/) override {}
    void copyText(const QString& /*text*/) override {}
    void processEvents() override {
        noteTurn();
        QCoreApplication::processEvents();
    }

    void start() {
        longestGapMs = 0;
        sinceTurn.start();
    }
    qint64 longestGapMs = 0;

private:
    void noteTurn() { longestGapMs = std::max(longestGapMs, sinceTurn.restart()); }
    QElapsedTimer sinceTurn;
};

struct Inputs {
    Inputs() {
        std::string line = "The quick brown fox jumps over the lazy dog, again and again.\r\n";
        std::string block;
        while (block.size() < (std::size_t{1} << 20)) {
            block += line;
        }
        for (int i = 0; i < kFiles; ++i) {
            const QString path = folder.filePath(u"input%1.txt"_s.arg(i));
            std::ofstream out(path.toStdString(), std::ios::binary);
            for (std::size_t written = 0; written < kFileSize; written += block.size()) {
                out.write(block.data(), std::streamsize(block.size()));
            }
            paths << path;
        }
        // Written out before any run, so neither run shares the disk with it.
        ::sync();
        // On a virtual machine the first output ever written costs far more
        // (memory the guest never touched before), so one join that nobody
        // times writes and removes one, and neither run pays for it.
        const QString warmUp = folder.filePath(u"warm-up.txt"_s);
        std::vector<std::string> arguments{"-q", "-o", warmUp.toStdString()};
        for (const QString& path : paths) {
            arguments.push_back(path.toStdString());
        }
        cli::RunJoinCommand(arguments, {stdin, stdout, stderr, false, false});
        QFile::remove(warmUp);
    }
    QTemporaryDir folder;
    QStringList paths;
};

const Inputs& TheInputs() {
    static const Inputs inputs;
    return inputs;
}

double PeakMemoryMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The window's run and the command line's, taking turns, as the time either
// takes swings widely on a shared virtual machine: the medians, their ratio,
// the longest gap between the window's event turns, and the peak memory. Each
// run writes a new joined.txt; the one before is removed outside the clock.
void WindowAgainstCommandLine(benchmark::State& state) {
    const Inputs& inputs = TheInputs();
    QTemporaryDir results;
    const QString output = results.filePath(u"joined.txt"_s);
    MeasuringDesktop desktop;
    platform::SettingsStore settings(results.filePath(u"settings.ini"_s));
    window::Form1 form({desktop, settings, results.path(), [] { return 0.0; }});
    form.Form_Load();
    form.findChild<QLineEdit*>(u"Text2"_s)->setText(results.path());
    form.findChild<QLineEdit*>(u"Text1"_s)->setText(u", "_s);
    form.fileList().append(inputs.paths);
    form.show();
    auto* start = form.findChild<QAbstractButton*>(u"PushButton2"_s);
    std::vector<std::string> arguments{"-q", "-s", ", ", "-o", output.toStdString()};
    for (const QString& path : inputs.paths) {
        arguments.push_back(path.toStdString());
    }

    std::vector<double> windowMs;
    std::vector<double> commandLineMs;
    qint64 longestGap = 0;
    QElapsedTimer clock;
    for (auto _ : state) {
        QFile::remove(output);
        desktop.start();
        clock.start();
        start->click();
        windowMs.push_back(double(clock.nsecsElapsed()) / 1e6);
        longestGap = std::max(longestGap, desktop.longestGapMs);

        QFile::remove(output);
        clock.start();
        if (cli::RunJoinCommand(arguments, {stdin, stdout, stderr, false, false}) != 0) {
            state.SkipWithError("the command line failed");
        }
        commandLineMs.push_back(double(clock.nsecsElapsed()) / 1e6);
        state.SetIterationTime((windowMs.back() + commandLineMs.back()) / 1e3);
    }
    state.counters["window_ms"] = Median(windowMs);
    state.counters["command_line_ms"] = Median(commandLineMs);
    state.counters["window_per_command_line"] = Median(windowMs) / Median(commandLineMs);
    state.counters["longest_gap_ms"] = double(longestGap);
    state.counters["peak_MiB"] = PeakMemoryMiB();
}
BENCHMARK(WindowAgainstCommandLine)->Unit(benchmark::kMillisecond)->Iterations(9)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
