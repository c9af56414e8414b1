/*
 * Reads one folder's entries into FolderEntries with the platform's own listing call: getdents64
 * on Linux, opendir and readdir on other POSIX systems, std::filesystem on Windows. Each variant
 * skips "." and "..", sorts names into folders and files, sets opened once the folder opens, and
 * sets complete only when the listing ended without error. On POSIX, AddEntry trusts the type the
 * listing reports and looks up only links and unknown types, with fstatat relative to the open
 * folder. Helpers beside it resolve real locations and convert names between native form and
 * QString, with a fast path for ASCII.
 */
#include "filelist/folder_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <system_error>
#include <type_traits>

#ifdef __linux__
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#elif !defined(_WIN32)
#include <dirent.h>
#include <sys/stat.h>
#endif

#include "platform/native_path.h"

namespace brindlewick::filelist {

namespace {

#ifndef _WIN32
bool IsDotOrDotDot(const char* name) {
    // Checks at most the first three bytes and stops at the terminator, so "..." or ".x" stays an
    // entry.
    return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0));
}

// Sorts one entry into its group; a link or an entry of unknown type counts
// as what it leads to.
void AddEntry(FolderEntries& entries, int folder, const char* name, unsigned char type) {
    // Taken before the type is resolved: only an entry the listing itself calls a folder is plain,
    // so a link to a folder is not.
    const bool plain = type == DT_DIR;
    if (type == DT_LNK || type == DT_UNKNOWN) {
        struct stat target {};
        // Flags 0 make fstatat follow the link, so a broken link fails and is dropped as unknown;
        // devices and pipes also fall to unknown.
        type = ::fstatat(folder, name, &target, 0) != 0 ? DT_UNKNOWN
               : S_ISDIR(target.st_mode)                ? DT_DIR
               : S_ISREG(target.st_mode)                ? DT_REG
                                                        : DT_UNKNOWN;
    }
    if (type == DT_DIR) {
        entries.folders.push_back({name, plain});
    } else if (type == DT_REG) {
        entries.files.emplace_back(name);
    }
}
#endif

}  // namespace

#if defined(__linux__)

FolderEntries ReadFolder(const NativeName& folder) {
    FolderEntries entries;
    const int file = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (file < 0) {
        return entries;
    }
    entries.opened = true;
    // Large enough for a folder of some hundred names in one call; the
    // second call only says the end.
    constexpr std::size_t kBufferSize = 64 * 1024;
    // One buffer per thread, kept across calls, so repeated reads need no allocation;
    // make_unique_for_overwrite skips zeroing it.
    static thread_local const std::unique_ptr<char[]> buffer =
        std::make_unique_for_overwrite<char[]>(kBufferSize);
    for (;;) {
        const ssize_t got = ::getdents64(file, buffer.get(), kBufferSize);
        if (got == 0) {
            entries.complete = true;
            break;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        // Records vary in length: d_reclen steps to the next one, and the loop stops at the byte
        // count this call returned.
        for (ssize_t at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer.get() + at);
            at += entry->d_reclen;
            if (!IsDotOrDotDot(entry->d_name)) {
                AddEntry(entries, file, entry->d_name, entry->d_type);
            }
        }
    }
    ::close(file);
    return entries;
}

#elif !defined(_WIN32)

FolderEntries ReadFolder(const NativeName& folder) {
    FolderEntries entries;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return entries;
    }
    entries.opened = true;
    for (;;) {
        // readdir returns null both at the end and on an error, and only errno, cleared
        // beforehand, tells the two apart.
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (entry == nullptr) {
            entries.complete = errno == 0;
            break;
        }
        if (!IsDotOrDotDot(entry->d_name)) {
            AddEntry(entries, ::dirfd(dir), entry->d_name, entry->d_type);
        }
    }
    ::closedir(dir);
    return entries;
}

#else

FolderEntries ReadFolder(const NativeName& folder) {
    namespace fs = std::filesystem;
    FolderEntries entries;
    std::error_code error;
    fs::directory_iterator it(fs::path(folder), error);
    if (error) {
        return entries;
    }
    entries.opened = true;
    // The error-code form of increment ends the loop on failure instead of throwing, and complete
    // below is then false.
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        std::error_code typeError;
        if (it->is_directory(typeError)) {
            entries.folders.push_back({it->path().filename().native(), !it->is_symlink(typeError)});
        } else if (it->is_regular_file(typeError)) {
            entries.files.push_back(it->path().filename().native());
        }
    }
    entries.complete = !error;
    return entries;
}

#endif

NativeName RealLocation(const NativeName& path) {
#ifdef _WIN32
    std::error_code error;
    const std::filesystem::path real = std::filesystem::canonical(path, error);
    return error ? NativeName() : real.native();
#else
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr),
                                                           &std::free);
    return real ? NativeName(real.get()) : NativeName();
#endif
}

bool IsAscii(const NativeName& name) {
    return std::ranges::all_of(name, [](auto unit) {
        return static_cast<std::make_unsigned_t<NativeName::value_type>>(unit) < 0x80;
    });
}

QString NameText(const NativeName& name) {
#ifdef _WIN32
    return QString::fromStdWString(name);
#else
    if (IsAscii(name)) {
        return QString::fromLatin1(name.data(), qsizetype(name.size()));
    }
    return platform::PathFromNativeBytes(name);
#endif
}

NativeName NativeNameOf(QStringView text) {
#ifdef _WIN32
    return text.toString().toStdWString();
#else
    return platform::NativePathBytes(text);
#endif
}

}  // namespace brindlewick::filelist
