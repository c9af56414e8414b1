#include "join/text_file.h"

#include <cerrno>
#include <memory>
#include <system_error>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "join/atomic_file_sink.h"
#include "join/file_error.h"
#include "join/open_file.h"

namespace brindlewick::join {

namespace {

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
#endif

}  // namespace

void ReadTextFileChunks(const std::filesystem::path& path, const ChunkVisitor& visit) {
    const auto buffer = std::make_unique_for_overwrite<char[]>(kChunkSize);
    ReadTextFileChunks(path, std::span<char>(buffer.get(), kChunkSize), nullptr, visit);
}

#ifdef _WIN32
void ReadTextFileChunks(const std::filesystem::path& path, std::span<char> /*buffer*/,
                        const std::function<void(std::optional<std::uint64_t> size)>& opened,
                        const ChunkVisitor& visit) {
    const FileHandle file = OpenFile(path, "rb");
    if (opened) {
        std::error_code error;
        const bool regular = std::filesystem::is_regular_file(path, error);
        const std::uintmax_t size = regular ? std::filesystem::file_size(path, error) : 0;
        opened(regular && !error ? std::optional<std::uint64_t>(size) : std::nullopt);
    }
    ReadTextStreamChunks(file.get(), path, visit);
}
#else
// open, fstat, read and close only: no stream, no second look-up of the path,
// and for a small file one read.
void ReadTextFileChunks(const std::filesystem::path& path, std::span<char> buffer,
                        const std::function<void(std::optional<std::uint64_t> size)>& opened,
                        const ChunkVisitor& visit) {
    errno = 0;
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0) {
        throw FileError(path, errno != 0 ? errno : EIO);
    }
    struct stat status {};
    const bool regular = ::fstat(file.get(), &status) == 0 && S_ISREG(status.st_mode);
    // A regular file of size 0 may still have bytes, as those in /proc do.
    const std::uint64_t size = regular ? static_cast<std::uint64_t>(status.st_size) : 0;
    if (size >= kSequentialHintSize) {
        static_cast<void>(::posix_fadvise(file.get(), 0, 0, POSIX_FADV_SEQUENTIAL));
    }
    if (opened) {
        opened(regular ? std::optional<std::uint64_t>(size) : std::nullopt);
    }

    char* const chunk = buffer.data();
    std::uint64_t total = 0;
    bool first = true;
    for (bool atEnd = false; !atEnd;) {
        std::size_t filled = 0;
        while (filled < kChunkSize) {
            const ssize_t got = ::read(file.get(), chunk + filled, kChunkSize - filled);
            if (got < 0) {
                if (errno == EINTR) {
                    continue;
                }
                // A folder opens like a file and fails here, with EISDIR.
                throw FileError(path, errno != 0 ? errno : EIO);
            }
            filled += static_cast<std::size_t>(got);
            total += static_cast<std::uint64_t>(got);
            if (got == 0 || (filled < kChunkSize && size > 0 && total >= size)) {
                atEnd = true;
                break;
            }
        }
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
            throw FileError(name, errno != 0 ? errno : EIO);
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

}  // namespace brindlewick::join
