#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include "filelist/file_list_model.h"
#include "filelist/wildcard.h"
#include "platform/path_utils.h"
#include "platform/window_turns.h"

namespace brindlewick::filelist {

// The separator of every path the file list builds.
inline constexpr QChar kSeparator = platform::kPathSeparator;

// The platform's own limit on a path (260 on Windows, PATH_MAX elsewhere): a
// folder path this long or longer is not searched, a sub-folder name this long
// is not followed. Lengths count in the platform's units (UTF-16 on Windows,
// UTF-8 bytes elsewhere).
qsizetype PathLengthLimit();
qsizetype NativeLength(QStringView path);

// The names of the folder's files (hidden ones included, folders never) that
// match the pattern and exist as files, sorted like NTFS. A folder that cannot
// be listed gives no names, as a missing one does. The folder may end with a
// separator or not.
QStringList GetFilesInFolder(const QString& folder, const Wildcard& pattern);
QStringList GetFilesInFolder(const QString& folder, const QString& pattern);

// The breadth-first scan below a folder ("Add All Files In Folder", a dropped
// folder), reading each folder once.
//
// Folders are visited level by level, sister folders sorted like NTFS, and
// each folder's files join the list in that order: those matching the
// pattern, sorted like NTFS, except names that begin with "~" and files whose
// attribute value is exactly 34 (hidden + archive), as tidied full paths.
// Sub-folders are folders and links to folders whose names have no bad
// characters; a folder whose real location is one of its own ancestors' in
// the walk is not entered again. A folder that cannot be read adds nothing,
// nor does anything below it; hidden+system folders (22, 1046) below the
// starting one are neither listed nor searched.
//
// The window gets a turn as the scan starts, so the busy pointer shows, and
// before a folder whenever the turn interval has passed; the files found
// since the last turn join the list just before it, in one insertion.
class FolderScan {
public:
    FolderScan(FileListModel& list, platform::WindowTurns& turns);

    // Returns false, having stopped, when the window closed during a turn.
    bool AddFilesBelow(const QString& folder, const QString& pattern);

private:
    FileListModel& list_;
    platform::WindowTurns& turns_;
};

}  // namespace brindlewick::filelist
