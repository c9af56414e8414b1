#include "filelist/list_commands.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <numeric>
#include <vector>

#include "filelist/natural_sort.h"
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
    trap.step(108, [&] { model.insertAt(insertRow, model.pathAt(row)); });
    trap.step(110, [&] { model.removeAt(oldRowAfterInsert); });
    trap.step(112, [&] { list.selectRow(newRow); });
    trap.step(114, [&] { list.scrollTo(model.index(newRow)); });
    trap.step(116, focusList);
}

std::vector<int> AllRows(const FileListModel& model) {
    std::vector<int> rows(std::size_t(model.count()));
    std::iota(rows.begin(), rows.end(), 0);
    return rows;
}

// The list in a new order, given as the old rows from first to last; rows
// left out are removed. The list is refilled as one insertion, so views lay
// out once even for a long list.
using NewOrder = std::vector<int> (*)(const FileListModel& model);

void Reorder(FileListView& list, platform::ErrorTrap& trap, NewOrder newOrder) {
    FileListModel& model = *list.fileList();
    if (trap.test(100, [&] { return list.isBusy(); })) {
        return;
    }
    const int selected = trap.get(
        102, [&] { return list.selectedRow(); }, -1);
    const std::vector<int> rows = trap.get(
        104, [&] { return newOrder(model); }, std::vector<int>());
    if (trap.test(106, [&] { return rows.empty() || rows == AllRows(model); })) {
        return;
    }
    const QString selectedPath = selected >= 0 ? model.pathAt(selected) : QString();
    trap.step(108, [&] {
        QStringList paths;
        paths.reserve(qsizetype(rows.size()));
        for (const int row : rows) {
            paths.append(model.pathAt(row));
        }
        model.clear();
        model.append(paths);
    });
    if (trap.test(110, [&] { return selected < 0; })) {
        return;
    }
    trap.step(112, [&] {
        const auto kept = std::find(rows.begin(), rows.end(), selected);
        int newRow = kept == rows.end() ? -1 : int(kept - rows.begin());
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
    Reorder(list, trap, [](const FileListModel& model) {
        std::vector<int> rows = AllRows(model);
        std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
            return NaturalLess(model.pathAt(a), model.pathAt(b));
        });
        return rows;
    });
}

void ReverseOrder(FileListView& list, platform::ErrorTrap& trap) {
    Reorder(list, trap, [](const FileListModel& model) {
        std::vector<int> rows = AllRows(model);
        std::reverse(rows.begin(), rows.end());
        return rows;
    });
}

void RemoveDuplicates(FileListView& list, platform::ErrorTrap& trap) {
    Reorder(list, trap, [](const FileListModel& model) {
        std::vector<int> rows;
        QSet<QString> seen;
        for (int row = 0; row < model.count(); ++row) {
            const QString& path = model.pathAt(row);
            if (!seen.contains(path)) {
                seen.insert(path);
                rows.push_back(row);
            }
        }
        return rows;
    });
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
