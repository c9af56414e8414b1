#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "files/byte_sink.h"
#include "files/temporary_file_cleanup.h"

namespace brindlewick::files {

// Writes into a temporary file beside the target and moves it into place only
// on finish(), so the target is always either the old file or the whole new
// one, whatever happens in between. An uncommitted temporary file is removed;
// on Linux it has no name until the commit, so not even a killed process
// leaves it behind. The new file reaches the disk before it takes the target's
// name, and the folder after, so not even a power cut leaves an empty or
// half-written output.
//
// A symbolic link stays a link: the file it points to is replaced, with the
// temporary file beside that file. A replaced file keeps its permission bits
// and, where the process may set them, its owner and group; a new one gets
// 0666 less the umask. A target that exists and is neither a regular file nor
// a folder (a device, a FIFO) is written directly: there is nothing to replace.
class AtomicFileSink final : public ByteSink {
public:
    // Unnamed where the system and file system have them, else named; Named
    // always uses a named one (".bwj-XXXXXXXX.tmp", short whatever the target).
    enum class Temporary { Unnamed, Named };

    // Throws WriteError naming the target when it cannot be written: its folder
    // is missing or closed, it is a folder, it is a read-only file, or the
    // process could not write it in place.
    explicit AtomicFileSink(std::filesystem::path target, Temporary temporary = Temporary::Unnamed);
    ~AtomicFileSink() override;
    AtomicFileSink(const AtomicFileSink&) = delete;
    AtomicFileSink& operator=(const AtomicFileSink&) = delete;

    void write(std::string_view bytes) override;
    // Truncates the temporary file; false when writing a device directly.
    bool rollBack(std::uint64_t size) override;
    // Flushes the temporary file to disk (a failure leaves the target as it
    // was), renames it over the target and flushes the folder; a failure of
    // that last step, where the folder can be flushed at all, is thrown too,
    // though the target is then the new file. A device or FIFO written
    // directly is not flushed.
    void finish() override;

private:
    // The owner and group of the file a replacement takes the place of.
    struct Owner {
        unsigned user = 0;
        unsigned group = 0;
    };

    // Where the target does not exist yet: a new file, or a device without a status.
    void startNew(Temporary temporary);
    // Writes the target itself, a device or FIFO, opened as `file` (-1 with errno).
    void openDirect(int file);
    // Where the target is a regular file: `mode` and `owner` are its own.
    void startReplacing(bool readOnly, int mode, const Owner& owner, Temporary temporary);
    // `keptOwner` is set when replacing: the file then starts private and
    // gets the old owner and `mode` before its first byte.
    void openTemporary(Temporary temporary, int mode, const std::optional<Owner>& keptOwner);
    void commitUnnamed();
    [[noreturn]] void fail(int errorNumber);
    void discard() noexcept;

    std::filesystem::path target_;       // as given: messages name it
    std::filesystem::path destination_;  // the file replaced: the target, links followed
    std::filesystem::path temporary_;    // the named temporary file, if there is one
    int file_ = -1;
    bool direct_ = false;   // writing the target itself
    bool unnamed_ = false;  // the temporary file has no name yet
    std::uint64_t written_ = 0;
    // Where the bytes not yet asked to go out to the disk start.
    std::uint64_t writingOutFrom_ = 0;
    TemporaryFileRegistration registration_;
};

}  // namespace brindlewick::files
