#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>

#include "filelist/file_list_model.h"
#include "filelist/wildcard.h"
#include "platform/desktop.h"
#include "platform/error_trap.h"
#include "platform/path_utils.h"
#include "platform/window_turns.h"

namespace brindlewick::filelist {

// The separator of every path the file list builds.
inline constexpr QChar kSeparator = platform::kPathSeparator;

// Folder paths, each ending with the separator, in the order the scan visits
// them. Entries may repeat; a scan list lives for one scan.
using ScanList = QStringList;

// Why the sub-folders of a folder could not be listed; the walk drops such a
// folder and everything below it.
inline constexpr int kPermissionDeniedCode = 70;
inline constexpr int kPathNotFoundCode = 76;

// The platform's own limit on a path (260 on Windows, PATH_MAX elsewhere): a
// folder path this long or longer is not searched, a sub-folder name this long
// is not followed. Lengths count in the platform's units (UTF-16 on Windows,
// UTF-8 bytes elsewhere).
qsizetype PathLengthLimit();
qsizetype NativeLength(QStringView path);

// The immediate sub-folders of a folder (links to folders included), sorted
// like NTFS. Throws ApplicationError with kPermissionDeniedCode or
// kPathNotFoundCode when the folder cannot be read or does not exist, and with
// another code for any other failure.
QStringList ListSubFolders(const QString& folder);

// The names of the folder's files (hidden ones included, folders never) that
// match the pattern and exist as files, sorted like NTFS. A folder that cannot
// be listed gives no names, as a missing one does. The folder may end with a
// separator or not.
QStringList GetFilesInFolder(const QString& folder, const Wildcard& pattern);
QStringList GetFilesInFolder(const QString& folder, const QString& pattern);

// The breadth-first walk below a scan list. It gives the window a turn after
// opening each folder, before each of its sub-folders and before each folder
// it adds, and stops as soon as the window is closing after a turn.
class FolderWalk {
public:
    FolderWalk(platform::Desktop& desktop, platform::WindowTurns& turns);

    // Extends the scan list with every folder below its entries: one level when
    // `recurse` is false, all levels when true, level by level, sister folders
    // sorted by name. A folder whose sub-folders are denied or gone drops out
    // with everything below it; hidden+system folders (22, 1046) below the
    // starting entries are neither listed nor searched; a folder whose real
    // location is one of its own ancestors in the walk is not entered again.
    // Other failures are reported under the routine's own name and the walk
    // goes on. Returns false when the window closed during a turn.
    bool GetSubDirectories2016(ScanList& scanList, bool recurse);

private:
    struct Place {
        QString canonical;
        QString parent;  // empty for a starting entry
    };

    // True when the sub-folder's real location is the parent's or an ancestor's.
    bool leadsBack(const QString& parent, const QString& canonical);
    const Place& placeOf(const QString& folder);

    platform::Desktop& desktop_;
    platform::WindowTurns& turns_;
    QHash<QString, Place> places_;
};

// The files of every folder of a scan list, in scan order: each folder's files
// matching the pattern, except names that begin with "~" and files whose
// attribute value is exactly 34 (hidden + archive), appended as tidied full
// paths. A folder whose files cannot be listed adds nothing. The steps run
// through the caller's trap with the numbers 116 to 126. Between folders the
// window gets a turn whenever 50 ms have passed since the last one, so a large
// tree does not freeze it; returns false when the window closed in a turn.
bool AppendFilesOfScanList(const ScanList& scanList, const QString& pattern, FileListModel& list,
                           platform::ErrorTrap& trap, platform::WindowTurns& turns);

}  // namespace brindlewick::filelist
