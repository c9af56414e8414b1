/*
 * Gives the size and identity of an open descriptor or stream when it is a regular file, by fstat
 * on POSIX and by the handle's file information on Windows. Anything else gives nothing, so
 * callers can tell a sized file from a pipe or device and compare two open files by identity.
 */
#include "files/file_identity.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace brindlewick::files {

#ifdef _WIN32
std::optional<RegularFile> RegularFileOf(int descriptor) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
    BY_HANDLE_FILE_INFORMATION information{};
    // A pipe, console or folder fails one of these checks and gives nothing.
    if (handle == INVALID_HANDLE_VALUE || GetFileType(handle) != FILE_TYPE_DISK ||
        GetFileInformationByHandle(handle, &information) == 0 ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return std::nullopt;
    }
    const auto wide = [](DWORD high, DWORD low) {
        // Joins two 32-bit halves: high 1 and low 5 give 4294967301.
        return (std::uint64_t{high} << 32) | std::uint64_t{low};
    };
    return RegularFile{wide(information.nFileSizeHigh, information.nFileSizeLow),
                       {information.dwVolumeSerialNumber,
                        wide(information.nFileIndexHigh, information.nFileIndexLow)}};
}

std::optional<RegularFile> RegularFileOf(std::FILE* stream) {
    return RegularFileOf(_fileno(stream));
}
#else
std::optional<RegularFile> RegularFileOf(int descriptor) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return RegularFile{
        static_cast<std::uint64_t>(status.st_size),
        {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)}};
}

std::optional<RegularFile> RegularFileOf(std::FILE* stream) {
    return RegularFileOf(fileno(stream));
}
#endif

}  // namespace brindlewick::files
