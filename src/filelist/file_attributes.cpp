#include "filelist/file_attributes.h"

#include <QDir>

#include "filelist/wildcard.h"
#include "platform/native_path.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace brindlewick::filelist {

namespace {

bool IsSeparator(QChar c) {
    return c == u'/' || c == QDir::separator();
}

#ifndef _WIN32
// The last component of a path, ignoring separators at its end; only a POSIX
// name's first character tells whether it is hidden.
QStringView LastName(QStringView path) {
    while (!path.isEmpty() && IsSeparator(path.back())) {
        path.chop(1);
    }
    qsizetype start = path.size();
    while (start > 0 && !IsSeparator(path[start - 1])) {
        --start;
    }
    return path.mid(start);
}
#endif

}  // namespace

#ifdef _WIN32

std::optional<int> FileAttributes(const QString& path) {
    const QString native = QDir::toNativeSeparators(path);
    const DWORD value = GetFileAttributesW(reinterpret_cast<LPCWSTR>(native.utf16()));
    if (path.isEmpty() || value == INVALID_FILE_ATTRIBUTES) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

bool IsExistingFile(const QString& path) {
    if (path.isEmpty()) {
        return false;
    }
    const QString native = QDir::toNativeSeparators(path);
    // No access asked for, everyone else may go on reading, writing and
    // deleting; a folder cannot be opened this way.
    const HANDLE file =
        CreateFileW(reinterpret_cast<LPCWSTR>(native.utf16()), 0,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_NO_BUFFERING | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    // Only files on a disk: NUL, CON, COM1 and pipes open too, and a join
    // would wait on them.
    const bool onDisk = GetFileType(file) == FILE_TYPE_DISK;
    CloseHandle(file);
    return onDisk;
}

#else

std::optional<int> FileAttributes(const QString& path) {
    if (path.isEmpty()) {
        return std::nullopt;
    }
    const std::string native = platform::NativePathBytes(path);
    struct stat entry {};
    if (::lstat(native.c_str(), &entry) != 0) {
        return std::nullopt;
    }
    int value = 0;
    if (S_ISLNK(entry.st_mode)) {
        value |= attributes::kLink;
        // What the link leads to decides the rest; a broken link is only a link.
        struct stat target {};
        if (::stat(native.c_str(), &target) == 0) {
            entry = target;
        }
    }
    if (S_ISDIR(entry.st_mode)) {
        value |= attributes::kFolder;
    } else if (S_ISREG(entry.st_mode)) {
        value |= attributes::kArchive;
    }
    if ((entry.st_mode & S_IWUSR) == 0) {
        value |= attributes::kReadOnly;
    }
    if (LastName(path).startsWith(u'.')) {
        value |= attributes::kHidden;
    }
    return value;
}

bool IsExistingFile(const QString& path) {
    if (path.isEmpty()) {
        return false;
    }
    struct stat entry {};
    // Only regular files: a join would block on a pipe or a device.
    return ::stat(platform::NativePathBytes(path).c_str(), &entry) == 0 && S_ISREG(entry.st_mode);
}

#endif

bool MayBeHidden(QChar first) {
#ifdef _WIN32
    Q_UNUSED(first);
    return true;
#else
    return first == u'.';
#endif
}

bool IsHiddenArchiveFile(const QString& path, QStringView name) {
    if (!name.isEmpty() && !MayBeHidden(name.front())) {
        return false;
    }
    return FileAttributes(path) == std::optional<int>(attributes::kHiddenFile);
}

bool IsRootFolder(const QString& folder) {
    QStringView rest = folder;
    while (!rest.isEmpty() && IsSeparator(rest.back())) {
        rest.chop(1);
    }
#ifdef _WIN32
    // "C:", from "C:\" or "C:\\".
    if (rest.size() == 2 && rest[1] == u':' && rest[0].isLetter()) {
        return true;
    }
#endif
    return rest.isEmpty() && !folder.isEmpty();
}

bool MaySearchFolder(const QString& folder) {
#ifdef _WIN32
    const std::optional<int> value = FileAttributes(folder);
    return !value || IsRootFolder(folder) ||
           (*value != attributes::kHiddenSystemFolder &&
            *value != attributes::kHiddenSystemLinkFolder);
#else
    Q_UNUSED(folder);
    return true;
#endif
}

bool HasBadCharacters(QStringView name) {
    for (const char32_t code : CodePoints(name)) {
        if (code < 32 || (code >= 127 && code <= 159) || code == U'?') {
            return true;
        }
    }
    return false;
}

}  // namespace brindlewick::filelist
