#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStringList>

#include "filelist/file_list_view.h"
#include "filelist/list_commands.h"
#include "platform/error_locations.h"
#include "platform/qt_desktop.h"

using namespace Qt::StringLiterals;
using brindlewick::filelist::FileListModel;
using brindlewick::filelist::FileListView;

namespace {

constexpr int kEntries = 100'000;

const QStringList& Paths() {
    static const QStringList paths = [] {
        QStringList list;
        list.reserve(kEntries);
        for (int i = 0; i < kEntries; ++i) {
            list << u"C:\\Users\\someone\\Documents\\texts\\file%1.txt"_s.arg(i);
        }
        return list;
    }();
    return paths;
}

class NeverBusy final : public brindlewick::platform::BusyState {
protected:
    void showBusy(bool /*busy*/) override {}
};

// A model with the list view attached, as in the window, so view updates count.
struct FullList {
    FullList() : view(&model, busy) {
        view.resize(460, 170);
        model.append(Paths());
    }
    NeverBusy busy;
    FileListModel model;
    FileListView view;
};

void AppendBatch(benchmark::State& state) {
    FullList list;
    for (auto _ : state) {
        state.PauseTiming();
        list.model.clear();
        state.ResumeTiming();
        list.model.append(Paths());
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(AppendBatch)->Unit(benchmark::kMillisecond);

void AppendOneByOne(benchmark::State& state) {
    FullList list;
    for (auto _ : state) {
        state.PauseTiming();
        list.model.clear();
        state.ResumeTiming();
        for (const QString& path : Paths()) {
            list.model.append(path);
        }
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(AppendOneByOne)->Unit(benchmark::kMillisecond);

void RemoveFirst(benchmark::State& state) {
    FullList list;
    for (auto _ : state) {
        list.model.removeAt(0);
        state.PauseTiming();
        list.model.insertAt(0, Paths().first());
        state.ResumeTiming();
    }
}
BENCHMARK(RemoveFirst)->Unit(benchmark::kMicrosecond);

void MoveUpAndDown(benchmark::State& state) {
    FullList list;
    list.view.selectRow(kEntries / 2);
    // No step fails here, so the trap never shows a dialog.
    brindlewick::platform::QtDesktop desktop;
    brindlewick::platform::ErrorTrap trap(desktop,
                                          brindlewick::platform::locations::kPushButton4_Click);
    for (auto _ : state) {
        brindlewick::filelist::MoveUp(list.view, trap);
        brindlewick::filelist::MoveDown(list.view, trap);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(MoveUpAndDown)->Unit(benchmark::kMicrosecond);

void DragExchange(benchmark::State& state) {
    FullList list;
    for (auto _ : state) {
        list.model.exchange(0, kEntries - 1);
    }
}
BENCHMARK(DragExchange);

void Clear(benchmark::State& state) {
    FullList list;
    for (auto _ : state) {
        list.model.clear();
        state.PauseTiming();
        list.model.append(Paths());
        state.ResumeTiming();
    }
}
BENCHMARK(Clear)->Unit(benchmark::kMillisecond);

void IsInListMiss(benchmark::State& state) {
    FullList list;
    const QString absent = u"C:\\not\\there.txt"_s;
    for (auto _ : state) {
        benchmark::DoNotOptimize(list.model.IsInList(absent));
    }
}
BENCHMARK(IsInListMiss)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
