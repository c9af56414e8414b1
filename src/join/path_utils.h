#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace brindlewick::join {

#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// PathCleanup and FileNamePart work on path text (UTF-8) with one chosen
// separator; IsFolder touches the file system and takes a path (see
// PathFromUtf8).

// Tidies a path built by joining pieces with separators. With '\' a leading
// run of separators becomes exactly two (so UNC paths keep their "\\") and
// every other pair becomes one, left to right. With '/' every run becomes one,
// because a leading pair would turn "/home/a" into "//home/a".
std::string PathCleanup(std::string_view path, char separator);
std::string PathCleanup(std::string_view path);

// True when the path names an existing folder; every failure gives false.
bool IsFolder(const std::filesystem::path& path);

// The text after the last separator: the whole path when there is none, empty
// when the path ends with one.
std::string FileNamePart(std::string_view path, char separator);
std::string FileNamePart(std::string_view path);

}  // namespace brindlewick::join
