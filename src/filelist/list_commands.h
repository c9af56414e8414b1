#pragma once

#include <functional>

#include "filelist/file_list_view.h"

namespace brindlewick::filelist {

// Runs one numbered step of a button handler. The window passes its error trap
// here, which reports a failing step by its number and lets the handler go on;
// RunStepDirectly just runs the body.
using StepRunner = std::function<void(int step, const std::function<void()>& body)>;
void RunStepDirectly(int step, const std::function<void()>& body);

// "Move Up": the selected entry and the one above it exchange places; the moved
// entry stays selected and visible and the list gets the keyboard focus.
void MoveUp(FileListView& list, const StepRunner& runStep = RunStepDirectly);
// "Move Down": the same towards the end of the list.
void MoveDown(FileListView& list, const StepRunner& runStep = RunStepDirectly);
// "Clear List": removes every entry unless the window is busy.
void ClearList(FileListView& list, const StepRunner& runStep = RunStepDirectly);

}  // namespace brindlewick::filelist
