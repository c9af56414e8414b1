#include "files/atomic_file_sink.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "files/atomic_file_sink_os.h"
#include "files/file_error.h"

namespace brindlewick::files {

namespace {

namespace fs = std::filesystem;
using namespace atomic_os;

// Links followed from the target before giving up, as the system does (ELOOP).
constexpr int kMostLinkHops = 40;
// Names tried for a temporary file before an existing one is taken as a failure.
constexpr int kMostNameAttempts = 16;
// A new output: read and write for all, less the umask.
constexpr int kNewFileMode = 0666;
// A replacement, until it has the old file's owner and bits.
constexpr int kPrivateMode = 0600;
// The bits of a mode that a replacement keeps: permissions, set-ID, sticky.
constexpr int kKeptModeBits = 07777;

// Short and fixed in length, so that any name the target may have still works.
fs::path TemporaryName(const fs::path& folder) {
    thread_local std::mt19937_64 generator{std::random_device{}()};
    static constexpr std::string_view kDigits = "0123456789abcdef";
    static constexpr std::string_view kPrefix = ".bwj-";
    static constexpr std::size_t kRandomDigits = 8;
    std::string name(kPrefix);
    for (std::size_t i = 0; i < kRandomDigits; ++i) {
        name += kDigits[generator() % kDigits.size()];
    }
    name += ".tmp";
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
        if (hops == kMostLinkHops) {
            throw WriteError(target, ELOOP);
        }
        const fs::path link = fs::read_symlink(path, error);
        if (error) {
            throw WriteError(target, error.value());
        }
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
}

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
        startNew(temporary);
    } else if (IsFolder(status)) {
        throw WriteError(target_, EISDIR);
    } else if (!IsRegular(status)) {
        // Opened through the links as given: /dev/stdout names a pipe by a
        // link that leads to no path.
        errno = 0;
        openDirect(OpenExisting(target_));
    } else {
        startReplacing(
            IsReadOnly(status), static_cast<int>(status.st_mode & kKeptModeBits),
            Owner{static_cast<unsigned>(status.st_uid), static_cast<unsigned>(status.st_gid)},
            temporary);
    }
}

void AtomicFileSink::startNew(Temporary temporary) {
    file_ = OpenDevice(target_);
    if (file_ >= 0) {
        direct_ = true;
        return;
    }
    // A new file, perhaps where a dangling link points; a missing folder is
    // reported when the temporary file is made.
    destination_ = FollowLinks(target_);
    openTemporary(temporary, kNewFileMode, std::nullopt);
}

void AtomicFileSink::openDirect(int file) {
    if (file < 0) {
        throw WriteError(target_, LastError());
    }
    file_ = file;
    direct_ = true;
}

void AtomicFileSink::startReplacing(bool readOnly, int mode, const Owner& owner,
                                    Temporary temporary) {
    destination_ = FollowLinks(target_);
    // Replacing the file by renaming would ignore its read-only mark, and would
    // get round a file the process may not write but its folder lets it replace.
    if (readOnly) {
        throw WriteError(target_, EACCES);
    }
    errno = 0;
    if (!IsWritableInPlace(destination_)) {
        throw WriteError(target_, LastError());
    }
    openTemporary(temporary, mode, owner);
}

AtomicFileSink::~AtomicFileSink() {
    discard();
}

void AtomicFileSink::openTemporary(Temporary temporary, int mode,
                                   const std::optional<Owner>& keptOwner) {
    const fs::path folder = FolderOf(destination_);
    // A replacement starts private and gets the old file's bits and owner before
    // its first byte; a new file is made with 0666 less the umask at once.
    const int createMode = keptOwner ? kPrivateMode : mode;
    if (temporary == Temporary::Unnamed) {
        errno = 0;
        file_ = OpenUnnamed(folder, createMode);
        if (file_ < 0 && !UnnamedUnsupported(errno)) {
            throw WriteError(target_, LastError());
        }
        unnamed_ = file_ >= 0;
    }
    for (int attempt = 0; file_ < 0; ++attempt) {
        const fs::path name = TemporaryName(folder);
        errno = 0;
        file_ = CreateExclusive(name, createMode);
        if (file_ >= 0) {
            temporary_ = name;
            registration_.hold(temporary_);
        } else if (errno != EEXIST || attempt == kMostNameAttempts) {
            throw WriteError(target_, LastError());
        }
    }
    if (keptOwner) {
        if (const int error = KeepOwnerAndMode(file_, mode, keptOwner->user, keptOwner->group);
            error != 0) {
            fail(error);
        }
    }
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
    const fs::path folder = FolderOf(destination_);
    for (int attempt = 0;; ++attempt) {
        const fs::path name = TemporaryName(folder);
        const int error = LinkUnnamed(file_, name);
        if (error == 0) {
            temporary_ = name;
            break;
        }
        if (error != EEXIST || attempt == kMostNameAttempts) {
            fail(error);
        }
    }
    unnamed_ = false;
    registration_.hold(temporary_);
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

}  // namespace brindlewick::files
