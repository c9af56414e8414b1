#include "join/atomic_file_sink.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <random>
#include <string>
#include <system_error>
#include <utility>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "join/file_error.h"

namespace brindlewick::join {

namespace {

namespace fs = std::filesystem;

// Short and fixed in length, so that any name the target may have still works.
fs::path TemporaryName(const fs::path& folder) {
    thread_local std::mt19937_64 generator{std::random_device{}()};
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string name = ".bwj-00000000.tmp";
    for (std::size_t i = 5; i < 13; ++i) {
        name[i] = kDigits[generator() % 16];
    }
    return folder / name;
}

// The folder a file is in, where its temporary file goes.
fs::path FolderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// The file the target finally names, which need not exist yet.
fs::path FollowLinks(const fs::path& target) {
    fs::path path = target;
    for (int hops = 0;; ++hops) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error))) {
            return path;
        }
        if (hops == 40) {
            throw WriteError(target, ELOOP);
        }
        const fs::path link = fs::read_symlink(path, error);
        if (error) {
            throw WriteError(target, error.value());
        }
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
}

#ifdef _WIN32
using FileStatus = struct _stat64;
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
#else
using FileStatus = struct stat;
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
#endif

int LastError() {
    return errno != 0 ? errno : EIO;
}

// How much is written before its writing out to the disk is started: large
// enough that the calls cost nothing, small enough that the disk starts early.
constexpr std::uint64_t kWriteOutStep = std::uint64_t{2} << 20;

}  // namespace

AtomicFileSink::AtomicFileSink(fs::path target, Temporary temporary) : target_(std::move(target)) {
    FileStatus status{};
    errno = 0;
    if (StatusOf(target_, status) != 0) {
        if (errno != ENOENT) {
            throw WriteError(target_, LastError());
        }
        file_ = OpenDevice(target_);
        if (file_ >= 0) {
            direct_ = true;
            return;
        }
        // A new file, perhaps where a dangling link points; a missing folder is
        // reported when the temporary file is made.
        destination_ = FollowLinks(target_);
        openTemporary(temporary, 0666, false, 0, 0);
        return;
    }
    if (IsFolder(status)) {
        throw WriteError(target_, EISDIR);
    }
    if (!IsRegular(status)) {
        // Opened through the links as given: /dev/stdout names a pipe by a
        // link that leads to no path.
        errno = 0;
        file_ = OpenExisting(target_);
        if (file_ < 0) {
            throw WriteError(target_, LastError());
        }
        direct_ = true;
        return;
    }
    destination_ = FollowLinks(target_);
    // Replacing the file by renaming would ignore its read-only mark, and would
    // get round a file the process may not write but its folder lets it replace.
#ifdef _WIN32
    const bool readOnly = (status.st_mode & _S_IWRITE) == 0;
#else
    const bool readOnly = (status.st_mode & S_IWUSR) == 0;
#endif
    if (readOnly) {
        throw WriteError(target_, EACCES);
    }
    errno = 0;
    if (!IsWritableInPlace(destination_)) {
        throw WriteError(target_, LastError());
    }
    openTemporary(temporary, static_cast<int>(status.st_mode & 07777), true,
                  static_cast<unsigned>(status.st_uid), static_cast<unsigned>(status.st_gid));
}

AtomicFileSink::~AtomicFileSink() {
    discard();
}

void AtomicFileSink::openTemporary(Temporary temporary, int mode, bool keepOwner, unsigned ownerId,
                                   unsigned groupId) {
    const fs::path folder = FolderOf(destination_);
    // A replacement starts private and gets the old file's bits and owner before
    // its first byte; a new file is made with 0666 less the umask at once.
    const int createMode = keepOwner ? 0600 : mode;
#ifdef O_TMPFILE
    if (temporary == Temporary::Unnamed) {
        errno = 0;
        file_ = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC,
                       static_cast<mode_t>(createMode));
        if (file_ < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            throw WriteError(target_, LastError());
        }
        unnamed_ = file_ >= 0;
    }
#else
    static_cast<void>(temporary);
#endif
    for (int attempt = 0; file_ < 0; ++attempt) {
        const fs::path name = TemporaryName(folder);
        errno = 0;
        file_ = CreateExclusive(name, createMode);
        if (file_ >= 0) {
            temporary_ = name;
            registration_.hold(temporary_);
        } else if (errno != EEXIST || attempt == 16) {
            throw WriteError(target_, LastError());
        }
    }
#ifndef _WIN32
    if (keepOwner) {
        // Only a privileged process may give the file away; a member of the old
        // group may still keep that. Either way the bits are set afterwards, as
        // a change of owner clears the set-user-ID bit.
        if (::fchown(file_, static_cast<uid_t>(ownerId), static_cast<gid_t>(groupId)) != 0) {
            static_cast<void>(::fchown(file_, static_cast<uid_t>(-1), static_cast<gid_t>(groupId)));
        }
        if (::fchmod(file_, static_cast<mode_t>(mode)) != 0) {
            fail(LastError());
        }
    }
#else
    static_cast<void>(ownerId);
    static_cast<void>(groupId);
#endif
}

void AtomicFileSink::write(std::string_view bytes) {
    if (file_ < 0) {
        throw WriteError(target_, "an earlier write failed");
    }
    while (!bytes.empty()) {
        errno = 0;
        const long long size = WriteSome(file_, bytes.data(), bytes.size());
        if (size <= 0) {
            if (size < 0 && errno == EINTR) {
                continue;
            }
            fail(LastError());
        }
        written_ += static_cast<std::uint64_t>(size);
        bytes.remove_prefix(static_cast<std::size_t>(size));
    }
    if (!direct_ && written_ - writingOutFrom_ >= kWriteOutStep) {
        StartWritingOut(file_, writingOutFrom_, written_);
        writingOutFrom_ = written_;
    }
}

bool AtomicFileSink::rollBack(std::uint64_t size) {
    if (file_ < 0) {
        throw WriteError(target_, "an earlier write failed");
    }
    if (direct_) {
        return false;
    }
    errno = 0;
    if (!TruncateTo(file_, size)) {
        fail(LastError());
    }
    written_ = size;
    writingOutFrom_ = std::min(writingOutFrom_, size);
    return true;
}

void AtomicFileSink::finish() {
    if (file_ < 0) {
        throw WriteError(target_, "an earlier write failed");
    }
    // The text reaches the disk before its name replaces the old one, so after
    // a power cut the output holds the old text or the new, never an empty file.
    if (!direct_) {
        if (const int error = FlushToDisk(file_); error != 0) {
            fail(error);
        }
    }
    if (unnamed_) {
        commitUnnamed();
    }
    errno = 0;
    const int closed = CloseFile(std::exchange(file_, -1));
    if (closed != 0) {
        fail(LastError());
    }
    if (direct_) {
        return;
    }
    const int error = MoveOver(temporary_, destination_);
    if (error != 0) {
        discard();
        throw WriteError(target_, error);
    }
    temporary_.clear();
    registration_.release();
    if (const int error = FlushFolder(FolderOf(destination_)); error != 0) {
        throw WriteError(target_,
                         std::generic_category().message(error) +
                             " (flushing its folder to disk: the new output is in place but may "
                             "not survive a power cut)",
                         error);
    }
}

// Gives the unnamed file a temporary name beside the target, for the rename.
void AtomicFileSink::commitUnnamed() {
#ifdef O_TMPFILE
    const fs::path folder = FolderOf(destination_);
    char procPath[64];
    std::snprintf(procPath, sizeof procPath, "/proc/self/fd/%d", file_);
    for (int attempt = 0;; ++attempt) {
        const fs::path name = TemporaryName(folder);
        errno = 0;
        if (::linkat(AT_FDCWD, procPath, AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            temporary_ = name;
            break;
        }
        int error = LastError();
        if (error != EEXIST) {
            // Without /proc, a privileged process can still link the file itself.
            errno = 0;
            if (::linkat(file_, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) {
                temporary_ = name;
                break;
            }
            if (error == ENOENT || errno == EEXIST) {
                error = LastError();
            }
        }
        if (error != EEXIST || attempt == 16) {
            fail(error);
        }
    }
    unnamed_ = false;
    registration_.hold(temporary_);
#endif
}

void AtomicFileSink::fail(int errorNumber) {
    discard();
    throw WriteError(target_, errorNumber);
}

void AtomicFileSink::discard() noexcept {
    if (file_ >= 0) {
        CloseFile(std::exchange(file_, -1));
    }
    if (!temporary_.empty()) {
        std::error_code ignored;
        fs::remove(temporary_, ignored);
        temporary_.clear();
    }
    registration_.release();
}

}  // namespace brindlewick::join
