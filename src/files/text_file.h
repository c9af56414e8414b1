#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "files/file_identity.h"

namespace brindlewick::files {

// Files are read and written as bytes: no byte-order mark is looked for or
// written, line breaks are never translated and NUL is an ordinary byte.
inline constexpr std::size_t kChunkSize = 65536;

// While an input has no data to give, its reader calls back at least this
// often, so a caller on a window's thread can give the window a turn or stop.
inline constexpr std::chrono::milliseconds kWaitingCallInterval{20};

// The reason given for a regular file that ended before the size it had when
// it was opened.
inline constexpr const char* kChangedWhileRead = "changed while being read";

using ChunkVisitor = std::function<void(std::string_view chunk)>;

// What a read tells its caller besides the bytes; both are optional and both
// may throw to end the read.
struct ReadCallbacks {
    // Once the file is open, before its first byte is read: the regular file
    // it is, or nothing for anything else (a FIFO, a device).
    std::function<void(const std::optional<RegularFile>& regular)> opened;
    // Right after `opened`, for anything but a regular file: which file it
    // is (on POSIX systems; Windows does not say).
    std::function<void(const FileIdentity& file)> openedOther;
    // While the input has no data yet (a FIFO whose writer has not written, a
    // terminal), every kWaitingCallInterval at most apart.
    std::function<void()> waiting;
};

// Hands the file's bytes to `visit` in order, in chunks of kChunkSize bytes
// (the last one shorter); an empty file is one empty chunk. Only one chunk is
// held at a time. Throws FileError naming the file when it cannot be opened or read.
void ReadTextFileChunks(const std::filesystem::path& path, const ChunkVisitor& visit);

// The same into the caller's buffer (at least kChunkSize bytes), kept from one
// file to the next so that a small file costs no allocation. The file is read
// as it was when opened: a regular file up to the size it had then, even if it
// grows meanwhile; one that turns out shorter, as it was cut short while being
// read, fails with kChangedWhileRead. A regular file of size 0 (as those in
// /proc claim to be), a FIFO or a device is read to its end. On POSIX systems
// no open or read waits without calling back: a FIFO is waited for, as long as
// it takes, until a writer has come, written and gone.
void ReadTextFileChunks(const std::filesystem::path& path, std::span<char> buffer,
                        const ReadCallbacks& callbacks, const ChunkVisitor& visit);

// The same over an open stream, such as standard input, read to its end;
// `name` goes into errors.
void ReadTextStreamChunks(std::FILE* stream, const std::filesystem::path& name,
                          const ChunkVisitor& visit);

// Creates or replaces the file with exactly `text`. The old file stays whole
// until the new one is complete. Throws FileError on failure.
void WriteTextFile(std::string_view text, const std::filesystem::path& path);

}  // namespace brindlewick::files
