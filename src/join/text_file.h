#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

namespace brindlewick::join {

// Files are read and written as bytes: no byte-order mark is looked for or
// written, line breaks are never translated and NUL is an ordinary byte.
inline constexpr std::size_t kChunkSize = 65536;

using ChunkVisitor = std::function<void(std::string_view chunk)>;

// Hands the file's bytes to `visit` in order, in chunks of kChunkSize bytes
// (the last one shorter); an empty file is one empty chunk. Only one chunk is
// held at a time. Throws FileError naming the file when it cannot be opened or read.
void ReadTextFileChunks(const std::filesystem::path& path, const ChunkVisitor& visit);

// The same into the caller's buffer (at least kChunkSize bytes), kept from one
// file to the next so that a small file costs no allocation. `opened` is
// called once the file is open, with its size when it is a regular file.
// Reads no further than it must: a regular file read up to its size in a
// short read has ended.
void ReadTextFileChunks(const std::filesystem::path& path, std::span<char> buffer,
                        const std::function<void(std::optional<std::uint64_t> size)>& opened,
                        const ChunkVisitor& visit);

// The same over an open stream, such as standard input; `name` goes into errors.
void ReadTextStreamChunks(std::FILE* stream, const std::filesystem::path& name,
                          const ChunkVisitor& visit);

// Creates or replaces the file with exactly `text`. The old file stays whole
// until the new one is complete. Throws FileError on failure.
void WriteTextFile(std::string_view text, const std::filesystem::path& path);

}  // namespace brindlewick::join
