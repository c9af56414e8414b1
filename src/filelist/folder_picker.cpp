/*
 * Opens the desktop's folder dialog, passing the start folder only when it names an existing
 * folder, else an empty start.
 */
#include "filelist/folder_picker.h"

#include <QFileInfo>

namespace brindlewick::filelist {

QString BrowseForFolder(platform::Desktop& desktop, const QString& title,
                        const QString& startFolder) {
    const bool selectable = !startFolder.isEmpty() && QFileInfo(startFolder).isDir();
    return desktop.chooseFolder(title, selectable ? startFolder : QString());
}

}  // namespace brindlewick::filelist
