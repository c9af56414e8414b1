#include <benchmark/benchmark.h>

#include <unistd.h>
#include <QApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QStringList>
#include <algorithm>
#include <memory>
#include <numeric>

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
    // Fills the list again and forgets the undo steps: the loops below would
    // otherwise keep a whole list's worth of history per iteration.
    void refill() {
        model.history().clear();
        model.clear();
        model.append(Paths());
    }
    void empty() {
        model.history().clear();
        model.clear();
    }
    NeverBusy busy;
    FileListModel model;
    FileListView view;
};

void AppendBatch(benchmark::State& state) {
    FullList list;
    for (auto _ : state) {
        state.PauseTiming();
        list.empty();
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
        list.empty();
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
        list.model.history().clear();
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
        list.refill();
        state.ResumeTiming();
    }
}
// A fixed count: the refill between iterations costs far more than the clear.
BENCHMARK(Clear)->Iterations(500)->Unit(benchmark::kMicrosecond);

void IsInListMiss(benchmark::State& state) {
    FullList list;
    const QString absent = u"C:\\not\\there.txt"_s;
    for (auto _ : state) {
        benchmark::DoNotOptimize(list.model.IsInList(absent));
    }
}
BENCHMARK(IsInListMiss)->Unit(benchmark::kMicrosecond);

// A million entries: every list change and its undo, with the view attached
// and laid out again after each, as the window would before its next turn.
constexpr int kMillion = 1'000'000;

// Names in many folders, numbered so that the natural order has work to do.
const QStringList& MillionPaths() {
    static const QStringList paths = [] {
        QStringList list;
        list.reserve(kMillion);
        for (int i = 0; i < kMillion; ++i) {
            list << u"/home/someone/Documents/texts/part%1/file%2.txt"_s.arg(i % 997).arg(i);
        }
        return list;
    }();
    return paths;
}

// The same paths shuffled, every one twice: what Sort by Name and Remove
// Duplicates meet.
const QStringList& ShuffledWithRepeats() {
    static const QStringList paths = [] {
        QStringList list = MillionPaths().mid(0, kMillion / 2);
        list += list;
        std::shuffle(list.begin(), list.end(), *QRandomGenerator::global());
        return list;
    }();
    return paths;
}

struct MillionList {
    explicit MillionList(const QStringList& paths) : view(&model, busy) {
        view.resize(460, 170);
        model.append(paths);
        settle();
    }
    // Runs the view's pending layout, which a change only schedules.
    void settle() {
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(view.indexAt(QPoint(1, 1)));
    }
    NeverBusy busy;
    FileListModel model;
    FileListView view;
};

// Times a change and then its undo, each as its own benchmark figure; the
// list is built again, untimed, for every iteration.
template <typename Change>
void ChangeAndUndo(benchmark::State& state, const QStringList& paths, Change change) {
    const bool undo = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto list = std::make_unique<MillionList>(paths);
        if (undo) {
            change(*list);
            list->settle();
        }
        state.ResumeTiming();
        if (undo) {
            list->model.history().undo();
        } else {
            change(*list);
        }
        list->settle();
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
}

// Each change alone and its undo alone. A fixed count of iterations: building
// the list between them costs far more than some changes, such as Clear, take.
void ChangeThenUndo(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgName("undo")->Arg(0)->Arg(1)->Iterations(10)->Unit(benchmark::kMillisecond);
}

void MillionAppend(benchmark::State& state) {
    const bool undo = state.range(0) != 0;
    const QStringList& paths = MillionPaths();
    NeverBusy busy;
    FileListModel model;
    FileListView view(&model, busy);
    view.resize(460, 170);
    for (auto _ : state) {
        state.PauseTiming();
        model.history().clear();
        model.clear();
        if (undo) {
            model.append(paths);
        }
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(view.indexAt(QPoint(1, 1)));
        state.ResumeTiming();
        if (undo) {
            model.history().undo();
        } else {
            model.append(paths);
        }
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(view.indexAt(QPoint(1, 1)));
    }
}
BENCHMARK(MillionAppend)->Apply(ChangeThenUndo);

void MillionReverse(benchmark::State& state) {
    ChangeAndUndo(state, MillionPaths(), [](MillionList& list) { list.model.reverse(); });
}
BENCHMARK(MillionReverse)->Apply(ChangeThenUndo);

// Every other entry selected, then removed as the Delete key removes a selection.
void MillionRemoveEveryOther(benchmark::State& state) {
    ChangeAndUndo(state, MillionPaths(), [](MillionList& list) {
        std::vector<int> rows(std::size_t(kMillion / 2));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            rows[i] = int(2 * i);
        }
        list.model.removeEntries(std::move(rows));
    });
}
BENCHMARK(MillionRemoveEveryOther)->Apply(ChangeThenUndo);

void MillionClear(benchmark::State& state) {
    ChangeAndUndo(state, MillionPaths(), [](MillionList& list) { list.model.clear(); });
}
BENCHMARK(MillionClear)->Apply(ChangeThenUndo);

template <void (*Command)(FileListView&, brindlewick::platform::ErrorTrap&)>
void RunCommand(MillionList& list) {
    // No step fails here, so the trap never shows a dialog.
    brindlewick::platform::QtDesktop desktop;
    brindlewick::platform::ErrorTrap trap(desktop,
                                          brindlewick::platform::locations::kPushButton4_Click);
    Command(list.view, trap);
}

void MillionSortByName(benchmark::State& state) {
    ChangeAndUndo(state, ShuffledWithRepeats(), RunCommand<brindlewick::filelist::SortByName>);
}
BENCHMARK(MillionSortByName)->Apply(ChangeThenUndo);

void MillionRemoveDuplicates(benchmark::State& state) {
    ChangeAndUndo(state, ShuffledWithRepeats(),
                  RunCommand<brindlewick::filelist::RemoveDuplicates>);
}
BENCHMARK(MillionRemoveDuplicates)->Apply(ChangeThenUndo);

// A page down and the rows it brings into sight drawn, anywhere in the list.
void MillionScrollPage(benchmark::State& state) {
    MillionList list(MillionPaths());
    QScrollBar* bar = list.view.verticalScrollBar();
    for (auto _ : state) {
        bar->setValue((bar->value() + bar->pageStep() * 997) % bar->maximum());
        benchmark::DoNotOptimize(list.view.viewport()->grab());
    }
}
BENCHMARK(MillionScrollPage)->Unit(benchmark::kMicrosecond);

long ResidentBytes() {
    QFile statm(u"/proc/self/statm"_s);
    if (!statm.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * sysconf(_SC_PAGESIZE) : 0;
}

// Memory the list and its view add per entry, beyond the path text: the paths
// are made first and shared with the list, so the growth is the list's own.
// Reported in the counter "bytes_per_entry"; then Clear, its undo and a
// Reverse, which keep memory where it was.
void MillionMemory(benchmark::State& state) {
    const QStringList& paths = MillionPaths();
    for (auto _ : state) {
        const long before = ResidentBytes();
        MillionList list(paths);
        const long filled = ResidentBytes();
        list.model.clear();
        list.model.history().undo();
        list.model.reverse();
        list.settle();
        const long after = ResidentBytes();
        state.counters["bytes_per_entry"] = double(filled - before) / kMillion;
        state.counters["after_clear_undo_reverse"] = double(after - before) / kMillion;
    }
}
BENCHMARK(MillionMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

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
