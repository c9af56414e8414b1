#pragma once

#include <QString>

namespace brindlewick::platform {

// True for an existing file or folder; never fails.
bool PathExists(const QString& path);

// The folder that holds the program, in native form, without a trailing separator.
QString ApplicationFolder();

// The folder that holds the optional files the window looks for (Samples/,
// HAND-M.CUR, drag.ico, x/o.cjs), in native form without a trailing separator:
// the program's own folder when it holds any of them or when the program is not
// installed (a build tree, a portable copy, Windows), else the installed data
// folder, "../share/brindlewick" from the program's folder.
QString ApplicationDataFolder(const QString& executableFolder);
// The same for the running program.
QString ApplicationDataFolder();

// The user's desktop folder with exactly one separator appended. Throws
// ApplicationError when the desktop folder cannot be determined.
QString DesktopFolder();

// The user's home folder as path text (its name kept byte for byte), in
// native form without a trailing separator.
QString HomeFolder();

// The results folder a first start offers, with exactly one separator
// appended: the desktop folder, or the home folder on a system that has no
// desktop folder (none is set, or the one named does not exist).
QString DefaultResultsFolder();

}  // namespace brindlewick::platform
