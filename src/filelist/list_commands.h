#pragma once

#include "filelist/file_list_view.h"
#include "platform/error_trap.h"

namespace brindlewick::filelist {

// Each command runs its numbered steps through the handler's trap, which
// reports a failing step by its number and lets the command go on.

// "Move Up": the selected entry and the one above it exchange places; the moved
// entry stays selected and visible and the list gets the keyboard focus.
void MoveUp(FileListView& list, platform::ErrorTrap& trap);
// "Move Down": the same towards the end of the list.
void MoveDown(FileListView& list, platform::ErrorTrap& trap);
// "Clear List": removes every entry unless the window is busy.
void ClearList(FileListView& list, platform::ErrorTrap& trap);

}  // namespace brindlewick::filelist
