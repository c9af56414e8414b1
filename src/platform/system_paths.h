#pragma once

#include <QString>

namespace brindlewick::platform {

// True for an existing file or folder; never fails.
bool PathExists(const QString& path);

// The folder that holds the program, in native form, without a trailing separator.
QString ApplicationFolder();

// The user's desktop folder with exactly one separator appended. Throws
// ApplicationError when the desktop folder cannot be determined.
QString DesktopFolder();

}  // namespace brindlewick::platform
