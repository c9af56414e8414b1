#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

// Whole files and streams as bytes, for tests of every layer (standard
// library only, so the engine's tests can use it too).
namespace brindlewick::testing {

inline void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// "<missing>" when the file cannot be read, so a missing file never passes
// for an empty one.
inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return "<missing>";
    }
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Everything written to the stream so far.
inline std::string StreamBytes(std::FILE* stream) {
    std::fflush(stream);
    std::rewind(stream);
    std::string text;
    char buffer[4096];
    std::size_t size;
    while ((size = std::fread(buffer, 1, sizeof buffer, stream)) > 0) {
        text.append(buffer, size);
    }
    return text;
}

}  // namespace brindlewick::testing
