// "Start Joining" through the real window and event loop against the command
// line on the same 1 GiB of input: the run's time, the longest gap between two
// turns of the window's event processing, and the peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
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

void WindowRun(benchmark::State& state) {
    const Inputs& inputs = TheInputs();
    QTemporaryDir results;
    MeasuringDesktop desktop;
    platform::SettingsStore settings(results.filePath(u"settings.ini"_s));
    window::Form1 form({desktop, settings, results.path(), [] { return 0.0; }});
    form.Form_Load();
    form.findChild<QLineEdit*>(u"Text2"_s)->setText(results.path());
    form.findChild<QLineEdit*>(u"Text1"_s)->setText(u", "_s);
    form.fileList().append(inputs.paths);
    form.show();
    auto* start = form.findChild<QAbstractButton*>(u"PushButton2"_s);
    qint64 longestGap = 0;
    for (auto _ : state) {
        desktop.start();
        start->click();
        longestGap = std::max(longestGap, desktop.longestGapMs);
    }
    state.counters["longest_gap_ms"] = double(longestGap);
    state.counters["peak_MiB"] = PeakMemoryMiB();
    state.SetBytesProcessed(state.iterations() * std::int64_t(kFiles * kFileSize));
}
BENCHMARK(WindowRun)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void CommandLineRun(benchmark::State& state) {
    const Inputs& inputs = TheInputs();
    QTemporaryDir results;
    std::vector<std::string> arguments{"-q", "-s", ", ", "-o",
                                       results.filePath(u"joined.txt"_s).toStdString()};
    for (const QString& path : inputs.paths) {
        arguments.push_back(path.toStdString());
    }
    for (auto _ : state) {
        if (cli::RunJoinCommand(arguments, {stdin, stdout, stderr, false, false}) != 0) {
            state.SkipWithError("the command line failed");
        }
    }
    state.counters["peak_MiB"] = PeakMemoryMiB();
    state.SetBytesProcessed(state.iterations() * std::int64_t(kFiles * kFileSize));
}
BENCHMARK(CommandLineRun)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
