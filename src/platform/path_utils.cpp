/*
 * Tidies, joins and splits path text using the platform separator. PathCleanup sends paths using
 * '\' through HalvePairs, first fixing a leading run at exactly two, and all other paths through
 * CollapseRuns. IsFolder and ContainingFolder pass the text to the file system through EnginePath
 * and return it through PathText, so names keep their exact bytes.
 */
#include "platform/path_utils.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/engine_boundary.h"

namespace brindlewick::platform {

namespace {

// One pass over non-overlapping pairs: two become one, three two, four two.
QString HalvePairs(QStringView path, QChar separator) {
    QString result;
    result.reserve(path.size());
    for (qsizetype i = 0; i < path.size(); ++i) {
        result += path[i];
        // The second of a pair is skipped and not looked at again, so three separators become two:
        // "a\\\b" gives "a\\b".
        if (path[i] == separator && i + 1 < path.size() && path[i + 1] == separator) {
            ++i;
        }
    }
    return result;
}

QString CollapseRuns(QStringView path, QChar separator) {
    QString result;
    result.reserve(path.size());
    for (const QChar c : path) {
        // A separator is added only when the result does not already end in one, so "a//b///c"
        // gives "a/b/c" and a leading "//" gives "/".
        if (c != separator || result.isEmpty() || result.back() != separator) {
            result += c;
        }
    }
    return result;
}

}  // namespace

QString PathCleanup(QStringView path, QChar separator) {
    if (separator != u'\\') {
        return CollapseRuns(path, separator);
    }
    if (path.isEmpty() || path.front() != separator) {
        return HalvePairs(path, separator);
    }
    // The leading run is counted so that one, two or three leading '\' all restart as exactly two
    // before the rest is halved.
    qsizetype rest = 0;
    while (rest < path.size() && path[rest] == separator) {
        ++rest;
    }
    return QString(2, separator) + HalvePairs(path.sliced(rest), separator);
}

QString PathCleanup(QStringView path) {
    return PathCleanup(path, kPathSeparator);
}

QString WithHomeFolder(QStringView path, QStringView home) {
    const bool homeNamed =
        path.startsWith(u'~') && (path.size() == 1 || path[1] == u'/' || path[1] == kPathSeparator);
    return homeNamed ? home + path.sliced(1) : path.toString();
}

bool IsFolder(const QString& path) {
    std::error_code error;
    // The error_code overload makes a missing or unreadable path give false instead of throwing.
    return !path.isEmpty() && std::filesystem::is_directory(EnginePath(path), error);
}

QString FileNamePart(QStringView path, QChar separator) {
    // lastIndexOf gives -1 when there is no separator, so slicing from 0 keeps the whole path.
    return path.sliced(path.lastIndexOf(separator) + 1).toString();
}

QString FileNamePart(QStringView path) {
#ifdef _WIN32
    // Windows takes '/' as a separator too, and a list of paths may use it.
    return path.sliced(std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/')) + 1).toString();
#else
    return FileNamePart(path, kPathSeparator);
#endif
}

QString ContainingFolder(const QString& path) {
    const std::filesystem::path entry = EnginePath(path);
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(entry, error);
    // If absolute fails, the path is tidied as given; lexically_normal drops "." and ".." by text
    // alone, without reading the disk.
    return PathText((error ? entry : absolute).lexically_normal().parent_path());
}

}  // namespace brindlewick::platform
