/*
 * Tidies and splits path text with a chosen separator, and checks whether a path is a folder on
 * disk.
 */
#include "join/path_utils.h"

#include <filesystem>
#include <system_error>

namespace brindlewick::join {

namespace {

// One pass over non-overlapping pairs: two become one, three two, four two.
std::string HalvePairs(std::string_view path, char separator) {
    std::string result;
    result.reserve(path.size());
    // E.g. three separators in a row become two: the first pair becomes one and the third is kept.
    for (std::size_t i = 0; i < path.size(); ++i) {
        result += path[i];
        if (path[i] == separator && i + 1 < path.size() && path[i + 1] == separator) {
            ++i;
        }
    }
    return result;
}

std::string CollapseRuns(std::string_view path, char separator) {
    std::string result;
    result.reserve(path.size());
    for (const char c : path) {
        // E.g. "a//b///c" becomes "a/b/c".
        if (c != separator || result.empty() || result.back() != separator) {
            result += c;
        }
    }
    return result;
}

}  // namespace

std::string PathCleanup(std::string_view path, char separator) {
    if (separator != '\\') {
        return CollapseRuns(path, separator);
    }
    if (path.empty() || path.front() != separator) {
        return HalvePairs(path, separator);
    }
    // A leading run of any length becomes exactly two separators, and the rest is halved pair by
    // pair; a path of nothing but separators gives just two.
    const std::size_t rest = path.find_first_not_of(separator);
    const std::string_view tail =
        rest == std::string_view::npos ? std::string_view{} : path.substr(rest);
    return std::string(2, separator) + HalvePairs(tail, separator);
}

std::string PathCleanup(std::string_view path) {
    return PathCleanup(path, kPathSeparator);
}

bool IsFolder(const std::filesystem::path& path) {
    std::error_code error;
    // The error_code overload reports a failure as false instead of throwing.
    return !path.empty() && std::filesystem::is_directory(path, error);
}

std::string FileNamePart(std::string_view path, char separator) {
    const std::size_t last = path.rfind(separator);
    // E.g. "a/b/" gives an empty string, and "c" gives "c".
    return std::string(last == std::string_view::npos ? path : path.substr(last + 1));
}

std::string FileNamePart(std::string_view path) {
    return FileNamePart(path, kPathSeparator);
}

}  // namespace brindlewick::join
