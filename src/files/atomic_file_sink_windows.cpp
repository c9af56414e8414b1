// AtomicFileSink's calls to Windows.
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <climits>

#include "files/atomic_file_sink_os.h"

namespace brindlewick::files::atomic_os {

namespace {

namespace fs = std::filesystem;

// The errno value closest to a Windows error code, for the messages.
int ErrnoFromWindows(DWORD error) {
    switch (error) {
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_WRITE_PROTECT:
            return EACCES;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_FILENAME_EXCED_RANGE:
            return ENAMETOOLONG;
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
        case ERROR_DIRECTORY:
            return EINVAL;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return ENOMEM;
        default:
            return EIO;
    }
}

}  // namespace

int StatusOf(const fs::path& path, FileStatus& status) {
    return _wstat64(path.c_str(), &status);
}
bool IsRegular(const FileStatus& status) {
    return (status.st_mode & _S_IFMT) == _S_IFREG;
}
bool IsFolder(const FileStatus& status) {
    return (status.st_mode & _S_IFMT) == _S_IFDIR;
}
bool IsWritableInPlace(const fs::path& path) {
    return _waccess(path.c_str(), 2) == 0;
}
int OpenExisting(const fs::path& path) {
    int file = -1;
    errno = _wsopen_s(&file, path.c_str(), _O_WRONLY | _O_BINARY, _SH_DENYNO, 0);
    return file;
}
// Shared for deletion, so the Ctrl+C handler can remove the file while it is
// still open (see InstallTemporaryFileCleanup).
int CreateExclusive(const fs::path& path, int /*mode*/) {
    const HANDLE handle = CreateFileW(path.c_str(), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        errno = ErrnoFromWindows(GetLastError());
        return -1;
    }
    const int file = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
    if (file < 0) {
        CloseHandle(handle);
        errno = EMFILE;
    }
    return file;
}
long long WriteSome(int file, const char* bytes, std::size_t size) {
    return _write(file, bytes, size > INT_MAX ? INT_MAX : static_cast<unsigned>(size));
}
bool TruncateTo(int file, std::uint64_t size) {
    return _chsize_s(file, static_cast<long long>(size)) == 0 &&
           _lseeki64(file, static_cast<long long>(size), SEEK_SET) >= 0;
}
int CloseFile(int file) {
    return _close(file);
}
// NUL, CON and named pipes have no status there, so they are recognised by
// opening them.
int OpenDevice(const fs::path& path) {
    const HANDLE handle =
        CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return -1;
    }
    const DWORD type = GetFileType(handle);
    const int file =
        type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE
            ? _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY)
            : -1;
    if (file < 0) {
        CloseHandle(handle);
    }
    return file;
}
// The errno value of a failure, or 0; the library's own rename reports every
// failure there as an I/O error. Written through, so that the new name is on
// the disk when this returns, as a flushed folder is elsewhere.
int MoveOver(const fs::path& from, const fs::path& to) {
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) !=
        0) {
        return 0;
    }
    return ErrnoFromWindows(GetLastError());
}
// The errno value of a failure, or 0.
int FlushToDisk(int file) {
    if (FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(file))) != 0) {
        return 0;
    }
    return ErrnoFromWindows(GetLastError());
}
// The rename was written through already.
int FlushFolder(const fs::path& /*folder*/) {
    return 0;
}
// The final flush writes everything; there is no cheap way to start it early.
void StartWritingOut(int /*file*/, std::uint64_t /*from*/, std::uint64_t /*to*/) {}
bool IsReadOnly(const FileStatus& status) {
    return (status.st_mode & _S_IWRITE) == 0;
}
// No unnamed files here: every temporary file is named.
int OpenUnnamed(const fs::path& /*folder*/, int /*mode*/) {
    errno = EOPNOTSUPP;
    return -1;
}
bool UnnamedUnsupported(int /*errorNumber*/) {
    return true;
}
int LinkUnnamed(int /*file*/, const fs::path& /*name*/) {
    return EOPNOTSUPP;
}
// Owners and permission bits are not kept here.
int KeepOwnerAndMode(int /*file*/, int /*mode*/, unsigned /*ownerId*/, unsigned /*groupId*/) {
    return 0;
}

}  // namespace brindlewick::files::atomic_os
