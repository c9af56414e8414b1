#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>

namespace brindlewick::files {

// Which file an open file is, whatever name it was opened by: the device and
// the file's number on it (on Windows the volume and the file index).
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t file = 0;
    bool operator==(const FileIdentity&) const = default;
};

// A regular file as it was when opened: the bytes it is read up to, and which file it is.
struct RegularFile {
    std::uint64_t size = 0;
    FileIdentity identity;
};

// The open descriptor's file when it is a regular file, else nothing.
std::optional<RegularFile> RegularFileOf(int descriptor);
std::optional<RegularFile> RegularFileOf(std::FILE* stream);

}  // namespace brindlewick::files
