// AtomicFileSink's calls to POSIX systems.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "files/atomic_file_sink_os.h"

namespace brindlewick::files::atomic_os {

namespace {

namespace fs = std::filesystem;

// Room for "/proc/self/fd/" and any descriptor number.
constexpr std::size_t kProcPathSize = 64;

int LastError() {
    return errno != 0 ? errno : EIO;
}

}  // namespace

int StatusOf(const fs::path& path, FileStatus& status) {
    return ::stat(path.c_str(), &status);
}
bool IsRegular(const FileStatus& status) {
    return S_ISREG(status.st_mode);
}
bool IsFolder(const FileStatus& status) {
    return S_ISDIR(status.st_mode);
}
// With the effective ids, as the open would be.
bool IsWritableInPlace(const fs::path& path) {
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}
int OpenExisting(const fs::path& path) {
    return ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
}
int CreateExclusive(const fs::path& path, int mode) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC,
                  static_cast<mode_t>(mode));
}
long long WriteSome(int file, const char* bytes, std::size_t size) {
    return ::write(file, bytes, size);
}
bool TruncateTo(int file, std::uint64_t size) {
    return ::ftruncate(file, static_cast<off_t>(size)) == 0 &&
           ::lseek(file, static_cast<off_t>(size), SEEK_SET) >= 0;
}
int CloseFile(int file) {
    return ::close(file);
}
// A device has a status here, so it never reaches this.
int OpenDevice(const fs::path& /*path*/) {
    return -1;
}
int MoveOver(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::rename(from, to, error);
    return error.value();
}
int FlushToDisk(int file) {
    while (::fsync(file) != 0) {
        if (errno != EINTR) {
            return errno != 0 ? errno : EIO;
        }
    }
    return 0;
}
// Asks the system to start writing these bytes to the disk and returns at
// once, so the disk works while the run goes on joining and the flush before
// the rename has little left to wait for. Only a hint: a failure shows at the flush.
void StartWritingOut(int file, std::uint64_t from, std::uint64_t to) {
#ifdef SYNC_FILE_RANGE_WRITE
    static_cast<void>(::sync_file_range(file, static_cast<off_t>(from),
                                        static_cast<off_t>(to - from), SYNC_FILE_RANGE_WRITE));
#else
    static_cast<void>(file);
    static_cast<void>(from);
    static_cast<void>(to);
#endif
}
// The rename is a change of the folder, which reaches the disk only when the
// folder is flushed. Where that cannot be done (a folder the process may not
// read cannot be opened; some file systems cannot flush one and say EINVAL or
// the like), the file itself is on the disk, which is as far as it goes.
int FlushFolder(const fs::path& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return 0;
    }
    const int error = FlushToDisk(descriptor);
    ::close(descriptor);
    const bool unsupported =
        error == EINVAL || error == EBADF || error == ENOTSUP || error == EROFS || error == ENOSYS;
    return unsupported ? 0 : error;
}
bool IsReadOnly(const FileStatus& status) {
    return (status.st_mode & S_IWUSR) == 0;
}
int OpenUnnamed(const fs::path& folder, int mode) {
#ifdef O_TMPFILE
    return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, static_cast<mode_t>(mode));
#else
    static_cast<void>(folder);
    static_cast<void>(mode);
    errno = EOPNOTSUPP;
    return -1;
#endif
}
bool UnnamedUnsupported(int errorNumber) {
    return errorNumber == EOPNOTSUPP || errorNumber == EISDIR || errorNumber == EINVAL;
}
int LinkUnnamed(int file, const fs::path& name) {
#ifdef O_TMPFILE
    char procPath[kProcPathSize];
    std::snprintf(procPath, sizeof procPath, "/proc/self/fd/%d", file);
    errno = 0;
    if (::linkat(AT_FDCWD, procPath, AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        return 0;
    }
    int error = LastError();
    if (error != EEXIST) {
        // Without /proc, a privileged process can still link the file itself.
        errno = 0;
        if (::linkat(file, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) {
            return 0;
        }
        if (error == ENOENT || errno == EEXIST) {
            error = LastError();
        }
    }
    return error;
#else
    static_cast<void>(file);
    static_cast<void>(name);
    return EOPNOTSUPP;
#endif
}
int KeepOwnerAndMode(int file, int mode, unsigned ownerId, unsigned groupId) {
    // Only a privileged process may give the file away; a member of the old
    // group may still keep that. Either way the bits are set afterwards, as
    // a change of owner clears the set-user-ID bit.
    if (::fchown(file, static_cast<uid_t>(ownerId), static_cast<gid_t>(groupId)) != 0) {
        static_cast<void>(::fchown(file, static_cast<uid_t>(-1), static_cast<gid_t>(groupId)));
    }
    errno = 0;
    return ::fchmod(file, static_cast<mode_t>(mode)) == 0 ? 0 : LastError();
}

}  // namespace brindlewick::files::atomic_os
