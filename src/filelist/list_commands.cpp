#include "filelist/list_commands.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHashFunctions>
#include <QMimeData>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

#include "filelist/natural_sort.h"
#include "filelist/two_halves.h"
#include "platform/file_uri.h"
#include "platform/native_path.h"
#include "platform/path_utils.h"

namespace brindlewick::filelist {

using namespace Qt::StringLiterals;

namespace {

// The moved entry is re-inserted at `insertRow` and its old row removed, so the
// selection ends on `newRow`. Both moves share these steps and their numbers.
void MoveSelected(FileListView& list, platform::ErrorTrap& trap, int offset) {
    FileListModel& model = *list.fileList();
    if (trap.test(100, [&] { return list.isBusy(); })) {
        return;
    }
    if (trap.test(102, [&] { return model.count() == 0; })) {
        return;
    }
    const int row = trap.get(
        104, [&] { return list.selectedRow(); }, -1);
    const int newRow = row + offset;
    const auto focusList = [&] { list.setFocus(Qt::OtherFocusReason); };
    if (trap.test(106, [&] { return row < 0 || newRow < 0 || newRow >= model.count(); })) {
        trap.step(118, focusList);
        return;
    }
    // Moving down inserts below the neighbour; the old entry keeps its row.
    // Moving up inserts above it; the old entry shifts down by one.
    const int insertRow = offset < 0 ? newRow : row + 2;
    const int oldRowAfterInsert = offset < 0 ? row + 1 : row;
    {
        const FileListModel::Step change(model, u"Move"_s);
        trap.step(108, [&] { model.insertAt(insertRow, model.pathAt(row)); });
        trap.step(110, [&] { model.removeAt(oldRowAfterInsert); });
    }
    trap.step(112, [&] { list.selectRow(newRow); });
    trap.step(114, [&] { list.scrollTo(model.index(newRow)); });
    trap.step(116, focusList);
}

bool KeepsEveryRow(const std::vector<int>& rows, int count) {
    if (rows.size() != std::size_t(count)) {
        return false;
    }
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (rows[row] != int(row)) {
            return false;
        }
    }
    return true;
}

// The list in a new order, given as the old rows from first to last; rows
// left out are removed. `change` makes it so in the model as one step.
using NewOrder = std::vector<int> (*)(const FileListModel& model);
using Change = void (*)(FileListModel& model, std::vector<int> rows);

void Reorder(FileListView& list, platform::ErrorTrap& trap, NewOrder newOrder, Change change) {
    FileListModel& model = *list.fileList();
    if (trap.test(100, [&] { return list.isBusy(); })) {
        return;
    }
    const int selected = trap.get(
        102, [&] { return list.selectedRow(); }, -1);
    std::vector<int> rows = trap.get(
        104, [&] { return newOrder(model); }, std::vector<int>());
    if (trap.test(106, [&] { return rows.empty() || KeepsEveryRow(rows, model.count()); })) {
        return;
    }
    const QString selectedPath = selected >= 0 ? model.pathAt(selected) : QString();
    int newRow = -1;
    if (selected >= 0) {
        const auto kept = std::find(rows.begin(), rows.end(), selected);
        newRow = kept == rows.end() ? -1 : int(kept - rows.begin());
    }
    trap.step(108, [&] { change(model, std::move(rows)); });
    if (trap.test(110, [&] { return selected < 0; })) {
        return;
    }
    trap.step(112, [&] {
        // Removed as a duplicate: the entry it repeated is selected instead.
        for (int row = 0; newRow < 0 && row < model.count(); ++row) {
            if (model.pathAt(row) == selectedPath) {
                newRow = row;
            }
        }
        if (newRow >= 0) {
            list.selectRow(newRow);
            list.scrollTo(model.index(newRow));
        }
    });
}

// The rows whose path no row before them has, in order. The rows seen are
// kept in an open-addressed table beside their hashes, so a long list costs
// one hash a path, no copy of it, and a comparison only where hashes meet.
// The paths lie scattered in memory: the hashes are made first, in one array
// (the two halves of a long list at once), each path's text and each slot
// asked for a few rows before it is read.
std::vector<int> FirstOfEachPath(const FileListModel& model) {
    constexpr std::size_t kAhead = 8;
    const auto count = std::size_t(model.count());
    std::vector<std::uint32_t> hashes(count);
    InTwoHalves(count, [&](int /*part*/, std::size_t first, std::size_t last) {
        for (std::size_t row = first; row < last; ++row) {
            if (row + kAhead < last) {
                Prefetch(model.pathAt(int(row + kAhead)).constData());
            }
            hashes[row] = std::uint32_t(qHash(model.pathAt(int(row))));
        }
    });
    std::size_t tableSize = 16;
    while (tableSize < 2 * count) {
        tableSize *= 2;
    }
    struct Slot {
        std::uint32_t hash = 0;
        int row = -1;
    };
    std::vector<Slot> table(tableSize);
    std::vector<int> rows;
    for (std::size_t row = 0; row < count; ++row) {
        if (row + kAhead < count) {
            Prefetch(&table[hashes[row + kAhead] & (tableSize - 1)]);
        }
        const std::uint32_t hash = hashes[row];
        const QString& path = model.pathAt(int(row));
        std::size_t at = hash & (tableSize - 1);
        while (table[at].row >= 0 &&
               (table[at].hash != hash || model.pathAt(table[at].row) != path)) {
            at = (at + 1) & (tableSize - 1);
        }
        if (table[at].row < 0) {
            table[at] = {hash, int(row)};
            rows.push_back(int(row));
        }
    }
    return rows;
}

// A path for the clipboard. Text cannot hold a byte that is not valid UTF-8,
// so the text is the readable form shown in the list, and a "text/uri-list"
// names the file exactly, for file managers and any program that takes files.
QMimeData* PathData(const QString& path) {
    auto* data = new QMimeData;
    data->setText(platform::ReadableText(path));
    data->setData(u"text/uri-list"_s, platform::FileUri(path) + "\r\n");
    return data;
}

// The selected row, or -1 after a step that failed.
int SelectedRow(FileListView& list, platform::ErrorTrap& trap, int step) {
    return trap.get(
        step, [&] { return list.selectedRow(); }, -1);
}

}  // namespace

void MoveUp(FileListView& list, platform::ErrorTrap& trap) {
    MoveSelected(list, trap, -1);
}

void MoveDown(FileListView& list, platform::ErrorTrap& trap) {
    MoveSelected(list, trap, +1);
}

void ClearList(FileListView& list, platform::ErrorTrap& trap) {
    trap.step(100, [&] {
        if (!list.isBusy()) {
            list.fileList()->clear();
        }
    });
}

void RemoveSelected(FileListView& list, platform::ErrorTrap& trap) {
    trap.step(100, [&] { list.removeSelected(); });
}

void SortByName(FileListView& list, platform::ErrorTrap& trap) {
    Reorder(
        list, trap,
        [](const FileListModel& model) {
            return NaturalOrder(model.count(),
                                [&](int row) { return QStringView(model.pathAt(row)); });
        },
        [](FileListModel& model, std::vector<int> rows) { model.reorder(std::move(rows)); });
}

void ReverseOrder(FileListView& list, platform::ErrorTrap& trap) {
    Reorder(
        list, trap,
        [](const FileListModel& model) {
            std::vector<int> rows(std::size_t(model.count()));
            std::iota(rows.rbegin(), rows.rend(), 0);
            return rows;
        },
        [](FileListModel& model, std::vector<int> /*rows*/) { model.reverse(); });
}

void RemoveDuplicates(FileListView& list, platform::ErrorTrap& trap) {
    Reorder(list, trap, FirstOfEachPath, [](FileListModel& model, std::vector<int> rows) {
        // The kept rows ascend, so the removed ones are those between.
        std::vector<int> removed;
        removed.reserve(std::size_t(model.count()) - rows.size());
        auto kept = rows.begin();
        for (int row = 0; row < model.count(); ++row) {
            if (kept != rows.end() && *kept == row) {
                ++kept;
            } else {
                removed.push_back(row);
            }
        }
        model.removeEntries(std::move(removed));
    });
}

void UndoListChange(FileListView& list, platform::ErrorTrap& trap) {
    QUndoStack& history = list.fileList()->history();
    // While a step is being made (a drop's walk, a drag) the last one is not
    // known yet.
    if (trap.test(100, [&] {
            return list.isBusy() || list.fileList()->stepInProgress() || !history.canUndo();
        })) {
        return;
    }
    trap.step(102, [&] { history.undo(); });
}

void RedoListChange(FileListView& list, platform::ErrorTrap& trap) {
    QUndoStack& history = list.fileList()->history();
    if (trap.test(100, [&] {
            return list.isBusy() || list.fileList()->stepInProgress() || !history.canRedo();
        })) {
        return;
    }
    trap.step(102, [&] { history.redo(); });
}

void OpenContainingFolder(FileListView& list, platform::Desktop& desktop,
                          platform::ErrorTrap& trap) {
    const int row = SelectedRow(list, trap, 100);
    if (trap.test(102, [&] { return row < 0; })) {
        return;
    }
    const QString folder = trap.get(
        104, [&]() -> QString { return platform::ContainingFolder(list.fileList()->pathAt(row)); },
        QString());
    trap.step(106, [&] { desktop.openFolder(folder); });
}

void CopyPath(FileListView& list, platform::ErrorTrap& trap) {
    const int row = SelectedRow(list, trap, 100);
    if (trap.test(102, [&] { return row < 0; })) {
        return;
    }
    trap.step(104, [&] {
        QGuiApplication::clipboard()->setMimeData(PathData(list.fileList()->pathAt(row)));
    });
}

}  // namespace brindlewick::filelist
