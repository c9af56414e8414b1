#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace brindlewick::files {

// Paths travel through the program as UTF-8 text. These two are the only
// crossings between that text and std::filesystem::path, so a name with any
// characters means the same file on every platform (a plain std::string
// would be read in the local code page on Windows).
std::filesystem::path PathFromUtf8(std::string_view text);
std::string Utf8FromPath(const std::filesystem::path& path);

}  // namespace brindlewick::files
