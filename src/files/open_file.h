#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>

namespace brindlewick::files {

struct FileCloser {
    void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Opens the file with an fopen() mode; throws FileError naming it on failure.
FileHandle OpenFile(const std::filesystem::path& path, const char* mode);

}  // namespace brindlewick::files
