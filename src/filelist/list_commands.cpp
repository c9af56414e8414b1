#include "filelist/list_commands.h"

namespace brindlewick::filelist {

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

}  // namespace brindlewick::filelist
