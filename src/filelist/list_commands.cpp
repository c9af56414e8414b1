#include "filelist/list_commands.h"

namespace brindlewick::filelist {

namespace {

// The moved entry is re-inserted at `insertRow` and its old row removed, so the
// selection ends on `newRow`. Both moves share these steps and their numbers.
void MoveSelected(FileListView& list, const StepRunner& runStep, int offset) {
    FileListModel& model = *list.fileList();
    bool stop = false;
    runStep(100, [&] { stop = list.isBusy(); });
    if (stop) {
        return;
    }
    runStep(102, [&] { stop = model.count() == 0; });
    if (stop) {
        return;
    }
    int row = -1;
    runStep(104, [&] { row = list.selectedRow(); });
    const int newRow = row + offset;
    runStep(106, [&] { stop = row < 0 || newRow < 0 || newRow >= model.count(); });
    const auto focusList = [&] { list.setFocus(Qt::OtherFocusReason); };
    if (stop) {
        runStep(118, focusList);
        return;
    }
    // Moving down inserts below the neighbour; the old entry keeps its row.
    // Moving up inserts above it; the old entry shifts down by one.
    const int insertRow = offset < 0 ? newRow : row + 2;
    const int oldRowAfterInsert = offset < 0 ? row + 1 : row;
    runStep(108, [&] { model.insertAt(insertRow, model.pathAt(row)); });
    runStep(110, [&] { model.removeAt(oldRowAfterInsert); });
    runStep(112, [&] { list.selectRow(newRow); });
    runStep(114, [&] { list.scrollTo(model.index(newRow)); });
    runStep(116, focusList);
}

}  // namespace

void RunStepDirectly(int /*step*/, const std::function<void()>& body) {
    body();
}

void MoveUp(FileListView& list, const StepRunner& runStep) {
    MoveSelected(list, runStep, -1);
}

void MoveDown(FileListView& list, const StepRunner& runStep) {
    MoveSelected(list, runStep, +1);
}

void ClearList(FileListView& list, const StepRunner& runStep) {
    runStep(100, [&] {
        if (!list.isBusy()) {
            list.fileList()->clear();
        }
    });
}

}  // namespace brindlewick::filelist
