#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "files/open_file.h"

namespace brindlewick::cli {

// A list that cannot be used: its name, the line and what is wrong, as one message.
struct ListError {
    std::string message;
};

// A list of paths, one a line, read a piece at a time as its paths are asked
// for: a list of any length takes the same memory, and each path is handed
// out as soon as its line has come, while the rest may still be on its way.
// Blank lines are skipped, a CR before the LF is not part of the path (so
// lists written on Windows work too) and a byte-order mark at its start is
// ignored. A NUL cannot be part of a path: its line is refused rather than
// read as a path cut short.
//
// A NUL-separated list (find -print0) ends each path with a NUL instead, so a
// path may hold any other byte, LF and CR too: every byte between two NULs is
// the path, nothing is dropped or skipped. No path is empty, so an empty one
// (two NULs in a row) is refused, as a mistake in what wrote the list.
class PathList {
public:
    // No line is longer than this is kept: it is beyond any path a system can
    // open (Windows takes 32,767 UTF-16 units, at most 3 bytes each in UTF-8),
    // so the first part of such a line is handed out to fail as a name too long.
    static constexpr std::size_t kLongestPath = std::size_t{128} << 10;

    // `name` as given on the command line; "-" reads `in`. Nothing is opened
    // before the first path is asked for.
    PathList(std::string name, std::FILE* in, bool nulSeparated = false);

    // The next path, or nothing after the last. Throws files::FileError when
    // the list cannot be opened or read, ListError for a line with a NUL.
    std::optional<std::string> next();

private:
    // Reads the next piece; false at the end of the list.
    bool readPiece();
    // Throws the ListError that names the current entry.
    [[noreturn]] void refuse(const std::string& problem) const;
    // Adds bytes of the current line, up to kLongestPath of them.
    void take(const char* bytes, std::size_t size);
    // The path the current line holds, if any, and on to the next line.
    std::optional<std::string> endLine();

    std::string name_;
    std::FILE* stream_;
    char end_;                // the byte that ends a path
    files::FileHandle file_;  // the list's own file, when it is not standard input
    std::unique_ptr<char[]> piece_;
    std::size_t pieceSize_ = 0;
    std::size_t position_ = 0;  // in the piece, where the next byte is
    std::string line_;
    std::size_t lineNumber_ = 1;  // of the current line, or name when NUL-separated
    bool opened_ = false;
    bool ended_ = false;
};

}  // namespace brindlewick::cli
