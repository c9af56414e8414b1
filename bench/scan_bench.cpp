// "Add All Files In Folder" over a generated tree of 100,000 files in 5,000
// folders, with the window's events processed at every turn, against
// `find DIR -type f -name '*.txt'` on the same tree. The goals: no slower
// than find, and no gap between two turns of the event loop of 50 ms or more
// (bench/scale.sh prints both).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>

#include "filelist/add_all_files.h"
#include "filelist/file_list_view.h"
#include "platform/qt_desktop.h"
#include "platform/settings_store.h"

using namespace Qt::StringLiterals;
using namespace brindlewick;

namespace {

constexpr int kTopFolders = 50;
constexpr int kFoldersPerTop = 99;   // with the tops: 5,000 folders
constexpr int kFilesPerFolder = 20;  // 15 .txt and 5 .log: 100,000 files
constexpr int kTxtPerFolder = 15;

void MakeFiles(const QString& folder) {
    for (int i = 0; i < kFilesPerFolder; ++i) {
        const QString name = i < kTxtPerFolder ? u"note%1.txt"_s.arg(i) : u"run%1.log"_s.arg(i);
        QFile file(folder + u'/' + name);
        if (!file.open(QIODevice::WriteOnly)) {
            std::abort();
        }
    }
}

// Made once per run, removed at exit.
const QTemporaryDir& Tree() {
    static const QTemporaryDir tree = [] {
        QTemporaryDir dir;
        for (int top = 0; top < kTopFolders; ++top) {
            const QString topFolder = dir.filePath(u"Top %1"_s.arg(top));
            QDir().mkpath(topFolder);
            MakeFiles(topFolder);
            for (int sub = 0; sub < kFoldersPerTop; ++sub) {
                const QString folder = topFolder + u"/sub%1"_s.arg(sub);
                QDir().mkpath(folder);
                MakeFiles(folder);
            }
        }
        return dir;
    }();
    return tree;
}

int TxtFiles() {
    return kTopFolders * (kFoldersPerTop + 1) * kTxtPerFolder;
}

// The real desktop's event processing, timing the gaps between turns;
// the dialogs answer at once.
class TimedDesktop final : public platform::Desktop {
public:
    explicit TimedDesktop(QString folder) : folder_(std::move(folder)) {}

    void start() {
        maxGapMs_ = 0;
        turns_ = 0;
        sinceTurn_.start();
    }
    void finish() { noteGap(); }
    double maxGapMs() const { return maxGapMs_; }
    long turns() const { return turns_; }

    platform::MessageAnswer showMessage(const QString&, platform::MessageStyle,
                                        const QString&) override {
        std::abort();
    }
    QString askText(const QString&, const QString&, const QString&) override { return u"txt"_s; }
    QStringList chooseFiles(const QString&, const QString&) override { return {}; }
    QString chooseFolder(const QString&, const QString&) override { return folder_; }
    void openFolder(const QString&) override {}
    void openAddress(const QUrl&) override {}
    QString chooseSaveFile(const QString&, const QString&) override { return {}; }
    void openFile(const QString&) override {}
    void copyText(const QString&) override {}
    void processEvents() override {
        noteGap();
        ++turns_;
        QCoreApplication::processEvents();
        sinceTurn_.start();
    }

private:
    void noteGap() { maxGapMs_ = std::max(maxGapMs_, sinceTurn_.nsecsElapsed() / 1e6); }

    QString folder_;
    QElapsedTimer sinceTurn_;
    double maxGapMs_ = 0;
    long turns_ = 0;
};

class Busy final : public platform::BusyState {
protected:
    void showBusy(bool /*busy*/) override {}
};

void ScanTree(benchmark::State& state) {
    const QString root = QDir::toNativeSeparators(Tree().path());
    QTemporaryDir settingsFolder;
    platform::SettingsStore settings(settingsFolder.filePath(u"settings.ini"_s));
    TimedDesktop desktop(root);
    Busy busy;
    double worstGapMs = 0;
    long turns = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The list as in the window, with its view attached.
        filelist::FileListModel list;
        filelist::FileListView view(&list, busy);
        view.resize(460, 170);
        platform::WindowTurns windowTurns(desktop, {});
        filelist::AddAllFilesInFolder scan(desktop, settings, list, busy, windowTurns);
        desktop.start();
        state.ResumeTiming();
        scan.PushButton3_Click();
        state.PauseTiming();
        desktop.finish();
        worstGapMs = std::max(worstGapMs, desktop.maxGapMs());
        turns = desktop.turns();
        if (list.count() != TxtFiles()) {
            state.SkipWithError("the scan did not find every file");
        }
        state.ResumeTiming();
    }
    state.counters["max_gap_ms"] = worstGapMs;
    state.counters["turns"] = static_cast<double>(turns);
    state.SetItemsProcessed(state.iterations() * TxtFiles());
}
BENCHMARK(ScanTree)->Unit(benchmark::kMillisecond)->UseRealTime();

void Find(benchmark::State& state) {
    const QByteArray command =
        "find '" + QFile::encodeName(Tree().path()) + "' -type f -name '*.txt' > /dev/null";
    for (auto _ : state) {
        if (std::system(command.constData()) != 0) {
            state.SkipWithError("find failed");
        }
    }
    state.SetItemsProcessed(state.iterations() * TxtFiles());
}
BENCHMARK(Find)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Tree();  // made before any timing
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
