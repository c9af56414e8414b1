#pragma once

class QWidget;

namespace brindlewick::window {

// Names assistive technology announces for the window's controls whose
// caption is missing or says something else: the file list, the separator,
// the join mode (and its frame), the results folder, its "..." button and the progress bar.
// A control that shows a caption of its own is announced by it.
void NameControlsForAssistiveTechnology(QWidget& window);

}  // namespace brindlewick::window
