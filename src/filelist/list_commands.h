#pragma once

#include "filelist/file_list_view.h"
#include "platform/desktop.h"
#include "platform/error_trap.h"

namespace brindlewick::filelist {

// Each command runs its numbered steps through the handler's trap, which
// reports a failing step by its number and lets the command go on. The
// commands that change the list do nothing while the window is busy.

// "Move Up": the selected entry and the one above it exchange places; the moved
// entry stays selected and visible and the list gets the keyboard focus.
void MoveUp(FileListView& list, platform::ErrorTrap& trap);
// "Move Down": the same towards the end of the list.
void MoveDown(FileListView& list, platform::ErrorTrap& trap);
// "Clear List": removes every entry unless the window is busy.
void ClearList(FileListView& list, platform::ErrorTrap& trap);

// "Remove": the selected entry goes, as with the Delete key.
void RemoveSelected(FileListView& list, platform::ErrorTrap& trap);
// "Sort by Name": the natural order of the whole paths (see NaturalCompare);
// equal paths keep their order.
void SortByName(FileListView& list, platform::ErrorTrap& trap);
// "Reverse Order": the last entry first.
void ReverseOrder(FileListView& list, platform::ErrorTrap& trap);
// "Remove Duplicates": of entries with exactly the same path, the first stays.
void RemoveDuplicates(FileListView& list, platform::ErrorTrap& trap);
// After a sort, a reversal or removing duplicates the selected entry stays
// selected where it went, or, removed as a duplicate, the entry it repeated.

// "Undo" and "Redo": the list as it was before or after its last change or
// the last change undone. A scan, a drop or a drag is one change. Like the
// other commands that change the list, they do nothing while the window is
// busy, nor while a change is still being made.
void UndoListChange(FileListView& list, platform::ErrorTrap& trap);
void RedoListChange(FileListView& list, platform::ErrorTrap& trap);

// "Open Containing Folder": the desktop opens the folder of the selected
// entry, named by the entry's exact bytes.
void OpenContainingFolder(FileListView& list, platform::Desktop& desktop,
                          platform::ErrorTrap& trap);
// "Copy Path": the selected entry's path onto the clipboard: as text in the
// form the list shows, and exactly as a file URI ("text/uri-list").
void CopyPath(FileListView& list, platform::ErrorTrap& trap);

}  // namespace brindlewick::filelist
