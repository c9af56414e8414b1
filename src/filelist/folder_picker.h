#pragma once

#include <QString>

#include "platform/desktop.h"

namespace brindlewick::filelist {

// Asks the user for one folder with the desktop's folder dialog, modal to the
// window. The start folder is selected when it names an existing folder; an
// empty or missing one opens the dialog where the desktop chooses. Gives the
// chosen folder's full path without a trailing separator (a root keeps its
// own), or empty text when the user cancels.
QString BrowseForFolder(platform::Desktop& desktop, const QString& title,
                        const QString& startFolder);

}  // namespace brindlewick::filelist
