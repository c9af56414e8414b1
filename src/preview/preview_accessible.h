#pragma once

namespace brindlewick::preview {

// Lets assistive technology read the preview pane, which draws its text
// itself: the pane is announced as read-only, multi-line text named
// "Joined text", and its whole text (the lines joined by LF) can be read by
// character, word or line. Installing more than once does nothing more.
void InstallPreviewAccessibility();

}  // namespace brindlewick::preview
