#include "files/text_file.h"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <memory>
#include <system_error>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "files/atomic_file_sink.h"
#include "files/file_error.h"
#include "files/open_file.h"

namespace brindlewick::files {

namespace {

int LastError() {
    return errno != 0 ? errno : EIO;
}

// Called when a regular file gave fewer bytes than it had when opened. A file
// cut short meanwhile has failed; one whose size is still what it was only
// claimed more than it holds (as some system files do), and has ended.
void CheckNotCutShort(const std::filesystem::path& path, const std::optional<RegularFile>& now,
                      std::uint64_t sizeWhenOpened) {
    if (!now || now->size < sizeWhenOpened) {
        throw FileError(path, kChangedWhileRead);
    }
}

#ifndef _WIN32
// A file descriptor, closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int file) : file_(file) {}
    ~Descriptor() { ::close(file_); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return file_; }

private:
    int file_;
};

// Files from this size on are read ahead further; below it the call is not worth its cost.
constexpr std::uint64_t kSequentialHintSize = std::uint64_t{1} << 20;

// True for a FIFO. Tells `openedOther` which file it is, as the same look
// says it.
bool IsFifo(int file, const std::function<void(const FileIdentity&)>& openedOther) {
    struct stat status {};
    if (::fstat(file, &status) != 0) {
        return false;
    }
    if (openedOther) {
        openedOther(
            {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)});
    }
    return S_ISFIFO(status.st_mode);
}

// Waits up to one interval for the input to have something to say; calls
// back when it had not. Gives the poll events, 0 when there were none.
short WaitForData(int file, const std::filesystem::path& path,
                  const std::function<void()>& waiting) {
    pollfd entry{file, POLLIN, 0};
    const int ready = ::poll(&entry, 1, static_cast<int>(kWaitingCallInterval.count()));
    if (ready > 0) {
        return entry.revents;
    }
    if (ready < 0 && errno != EINTR) {
        throw FileError(path, LastError());
    }
    if (waiting) {
        waiting();
    }
    return 0;
}

// One read of at most `size` bytes (more than 0): what it got, 0 at the end.
std::size_t ReadSome(int file, char* into, std::size_t size, bool fifo,
                     const std::filesystem::path& path, const std::function<void()>& waiting) {
    for (;;) {
        errno = 0;
        const ssize_t got = ::read(file, into, size);
        if (got > 0) {
            return static_cast<std::size_t>(got);
        }
        if (got == 0) {
            if (!fifo) {
                return 0;
            }
            // A FIFO reads as ended also before its first writer has come;
            // only a hang-up without data left, once a writer came and went, ends it.
            const short events = WaitForData(file, path, waiting);
            if (events != 0 && (events & POLLIN) == 0) {
                return 0;
            }
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            WaitForData(file, path, waiting);
        } else if (errno != EINTR) {
            // A folder opens like a file and fails here, with EISDIR.
            throw FileError(path, LastError());
        }
    }
}
#endif

}  // namespace

void ReadTextFileChunks(const std::filesystem::path& path, const ChunkVisitor& visit) {
    const auto buffer = std::make_unique_for_overwrite<char[]>(kChunkSize);
    ReadTextFileChunks(path, std::span<char>(buffer.get(), kChunkSize), {}, visit);
}

#ifdef _WIN32
void ReadTextFileChunks(const std::filesystem::path& path, std::span<char> buffer,
                        const ReadCallbacks& callbacks, const ChunkVisitor& visit) {
    const FileHandle file = OpenFile(path, "rb");
    const std::optional<RegularFile> regular = RegularFileOf(file.get());
    if (callbacks.opened) {
        callbacks.opened(regular);
    }
    if (!regular || regular->size == 0) {
        ReadTextStreamChunks(file.get(), path, visit);
        return;
    }
    std::uint64_t left = regular->size;
    do {
        const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(kChunkSize, left));
        errno = 0;
        const std::size_t got = std::fread(buffer.data(), 1, wanted, file.get());
        if (std::ferror(file.get())) {
            throw FileError(path, LastError());
        }
        const bool first = left == regular->size;
        if (got > 0 || first) {
            visit(std::string_view(buffer.data(), got));
        }
        if (got < wanted) {
            CheckNotCutShort(path, RegularFileOf(file.get()), regular->size);
            return;
        }
        left -= got;
    } while (left > 0);
}
#else
// open, fstat, read and close only: no stream, no second look-up of the path,
// and for a small file one read.
void ReadTextFileChunks(const std::filesystem::path& path, std::span<char> buffer,
                        const ReadCallbacks& callbacks, const ChunkVisitor& visit) {
    errno = 0;
    // Without O_NONBLOCK, opening a FIFO would wait for its writer without a word.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.get() < 0) {
        throw FileError(path, LastError());
    }
    const std::optional<RegularFile> regular = RegularFileOf(file.get());
    if (regular && regular->size >= kSequentialHintSize) {
        static_cast<void>(::posix_fadvise(file.get(), 0, 0, POSIX_FADV_SEQUENTIAL));
    }
    if (callbacks.opened) {
        callbacks.opened(regular);
    }
    // A regular file of size 0 may still have bytes, as those in /proc do.
    const bool limited = regular && regular->size > 0;
    const bool fifo = !regular && IsFifo(file.get(), callbacks.openedOther);

    char* const chunk = buffer.data();
    std::uint64_t left = limited ? regular->size : std::numeric_limits<std::uint64_t>::max();
    bool first = true;
    for (bool atEnd = false; !atEnd;) {
        std::size_t filled = 0;
        while (filled < kChunkSize && left > 0) {
            const auto wanted =
                static_cast<std::size_t>(std::min<std::uint64_t>(kChunkSize - filled, left));
            const std::size_t got =
                ReadSome(file.get(), chunk + filled, wanted, fifo, path, callbacks.waiting);
            if (got == 0) {
                if (limited) {
                    CheckNotCutShort(path, RegularFileOf(file.get()), regular->size);
                }
                atEnd = true;
                break;
            }
            filled += got;
            left -= got;
        }
        atEnd = atEnd || left == 0;
        if (filled > 0 || first) {
            visit(std::string_view(chunk, filled));
        }
        first = false;
    }
}
#endif

void ReadTextStreamChunks(std::FILE* stream, const std::filesystem::path& name,
                          const ChunkVisitor& visit) {
    std::vector<char> chunk(kChunkSize);
    bool first = true;
    for (;;) {
        errno = 0;
        const std::size_t size = std::fread(chunk.data(), 1, chunk.size(), stream);
        if (std::ferror(stream)) {
            // A folder opens like a file and fails here, with EISDIR.
            throw FileError(name, LastError());
        }
        if (size > 0 || first) {
            visit(std::string_view(chunk.data(), size));
        }
        first = false;
        if (size < chunk.size()) {
            return;
        }
    }
}

void WriteTextFile(std::string_view text, const std::filesystem::path& path) {
    AtomicFileSink file(path);
    file.write(text);
    file.finish();
}

}  // namespace brindlewick::files
