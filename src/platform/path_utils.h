#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

// Path text (see native_path.h) pieced together and taken apart. Separators
// are ASCII and an escaped byte never is, so these work on the text as it is.
namespace brindlewick::platform {

#ifdef _WIN32
inline constexpr QChar kPathSeparator = u'\\';
#else
inline constexpr QChar kPathSeparator = u'/';
#endif

// Tidies a path built by joining pieces with separators. With '\' a leading
// run of separators becomes exactly two (so UNC paths keep their "\\") and
// every other pair becomes one, left to right. With '/' every run becomes one,
// because a leading pair would turn "/home/a" into "//home/a".
QString PathCleanup(QStringView path, QChar separator);
QString PathCleanup(QStringView path);

// The path with a leading "~" standing alone or before a separator (the
// shell's "~/") replaced by `home`: "~" is home, "~/a" is home + "/a". Any
// other "~", such as "~user" or one inside the path, is part of a name.
QString WithHomeFolder(QStringView path, QStringView home);

// True when the path names an existing folder; every failure gives false.
bool IsFolder(const QString& path);

// The folder that holds the file or folder, made absolute from the current
// folder and tidied of "." and "..", in the path's exact bytes.
QString ContainingFolder(const QString& path);

// The text after the last separator: the whole path when there is none, empty
// when the path ends with one. Without a separator given, the system's: on
// Windows either '\' or '/'.
QString FileNamePart(QStringView path, QChar separator);
QString FileNamePart(QStringView path);

}  // namespace brindlewick::platform
