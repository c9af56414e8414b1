#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace brindlewick::filelist {

// The numeric attribute set of a path, which the folder scan compares as a
// whole value. Windows gives its own. Elsewhere it is mapped here, and only
// here:
//   read-only    1  the owner may not write
//   hidden       2  the name begins with "."
//   system       4  never
//   folder      16  a folder, or a link to one
//   archive     32  a regular file, or a link to one
//   link      1024  a symbolic link
// So a plain dot-file is 34 (hidden + archive) and a dot-folder 18.
namespace attributes {
inline constexpr int kReadOnly = 1;
inline constexpr int kHidden = 2;
inline constexpr int kSystem = 4;
inline constexpr int kFolder = 16;
inline constexpr int kArchive = 32;
inline constexpr int kLink = 1024;

// Folders the scan neither searches nor lists, and files it leaves out.
inline constexpr int kHiddenSystemFolder = kFolder | kSystem | kHidden;      // 22
inline constexpr int kHiddenSystemLinkFolder = kLink | kHiddenSystemFolder;  // 1046
inline constexpr int kHiddenFile = kArchive | kHidden;                       // 34
}  // namespace attributes

// The attribute value of a file or folder; nothing when the path does not
// exist or its attributes cannot be read.
std::optional<int> FileAttributes(const QString& path);

// True when the file's attribute value is exactly 34 (hidden + archive), the
// files the scan leaves out. `name` is the path's last part; elsewhere than on
// Windows only a name that begins with "." can be hidden, so no other name
// costs a look at the file.
bool IsHiddenArchiveFile(const QString& path, QStringView name);
// False when a name that begins with this unit cannot be hidden, so a listing
// can pass it over without making a text of it.
bool MayBeHidden(QChar first);

// True when the path names an existing file that can be opened: a regular
// file or a link to one. Folders, missing paths, broken links, devices and
// pipes give false; nothing is raised.
bool IsExistingFile(const QString& path);

// True for a drive root on Windows and for "/" elsewhere, with or without
// separators doubled by joining.
bool IsRootFolder(const QString& folder);

// False for a hidden+system folder (22 or 1046) other than a root, which the
// folder scan does not search. Only Windows has the system attribute:
// elsewhere every folder may be searched, and none is looked at to say so.
bool MaySearchFolder(const QString& folder);

// True when a folder name holds a character the scan does not follow: a code
// point below 32, from 127 to 159, or "?".
bool HasBadCharacters(QStringView name);

}  // namespace brindlewick::filelist
