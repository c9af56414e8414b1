// The preview window on 1 GiB of input: the time from a change to the first
// page shown and to the whole size known, and the longest the window's event
// loop went without a turn meanwhile (a 1 ms timer notes every turn).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <fstream>
#include <string>

#include "filelist/file_list_model.h"
#include "platform/join_options.h"
#include "platform/settings_store.h"
#include "preview/preview_view.h"
#include "preview/preview_window.h"

using namespace Qt::StringLiterals;
using namespace brindlewick;

namespace {

constexpr std::size_t kInputSize = std::size_t{1} << 30;

struct Input {
    Input() {
        const std::string line =
            "The quick brown fox jumps over the lazy dog, again and again.\r\n";
        std::string block;
        while (block.size() < (std::size_t{1} << 20)) {
            block += line;
        }
        std::ofstream out(path.toStdString(), std::ios::binary);
        for (std::size_t written = 0; written < kInputSize; written += block.size()) {
            out.write(block.data(), std::streamsize(block.size()));
        }
    }
    QTemporaryDir folder;
    QString path = folder.filePath(u"input.txt"_s);
};

const Input& TheInput() {
    static const Input input;
    return input;
}

// A shown preview over the 1 GiB input, and the gaps between event-loop turns.
struct Bench {
    explicit Bench(bool marks) {
        files.append(TheInput().path);
        settings.WriteSetting(platform::settings::kShowMarks.key.toString(),
                              marks ? u"1"_s : u"0"_s);
        preview.show();
        QObject::connect(preview.findChild<preview::PreviewView*>(u"PreviewPane"_s),
                         &preview::PreviewView::linesChanged, &preview,
                         [this] { pageShown = true; });
        QObject::connect(&ticker, &QTimer::timeout, &preview,
                         [this] { longestGapMs = std::max(longestGapMs, sinceTurn.restart()); });
        ticker.start(1);
        settle();
    }

    void settle() {
        while (preview.isBusy()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    }
    // Flips the separator, so every change shows a different page.
    void change(join::JoinMode mode) {
        flip = !flip;
        pageShown = false;
        sinceTurn.restart();
        preview.setChoices(mode, flip ? u", "_s : u";"_s);
    }

    QTemporaryDir folder;
    platform::SettingsStore settings{folder.filePath(u"settings.ini"_s)};
    filelist::FileListModel files;
    platform::JoinOptions options{settings};
    preview::PreviewWindow preview{files, options, settings};
    QTimer ticker;
    QElapsedTimer sinceTurn;
    qint64 longestGapMs = 0;
    bool pageShown = false;
    bool flip = false;
};

// Each change lands while the size pass of the one before is still running,
// as when the user types.
void ChangeToFirstPage(benchmark::State& state) {
    const auto mode = join::JoinMode(state.range(0));
    Bench bench(state.range(1) != 0);
    bench.longestGapMs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        bench.change(mode);
        while (!bench.pageShown) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
    state.counters["longest_gap_ms"] = double(bench.longestGapMs);
}
BENCHMARK(ChangeToFirstPage)
    ->ArgNames({"mode", "marks"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({0, 1})
    ->Args({2, 1})
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void ChangeToWholeSize(benchmark::State& state) {
    const auto mode = join::JoinMode(state.range(0));
    Bench bench(false);
    bench.longestGapMs = 0;
    for (auto _ : state) {
        bench.change(mode);
        bench.settle();
    }
    state.counters["longest_gap_ms"] = double(bench.longestGapMs);
    state.SetBytesProcessed(state.iterations() * std::int64_t(kInputSize));
}
BENCHMARK(ChangeToWholeSize)
    ->ArgName("mode")
    ->Arg(0)
    ->Arg(2)
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
