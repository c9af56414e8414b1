/*
 * Reads a path list in pieces of files::kChunkSize bytes and hands out one path per call to next.
 * next scans the current piece for the end byte (LF or NUL) and passes each run of bytes to take,
 * which builds line_ across piece boundaries. At each end byte it calls endLine, which turns the
 * line into a path or skips it. Only when the piece is used up does readPiece read more, opening
 * the list on its first read.
 */
#include "cli/path_list.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string_view>
#include <utility>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "cli/command_line.h"
#include "files/file_error.h"
#include "files/text_file.h"
#include "files/utf8_path.h"
#include "join/path_list_line.h"

namespace brindlewick::cli {

namespace {

// One read of what the list has now, at most `size` bytes: a pipe gives what
// has been written so far instead of waiting for a whole piece. 0 at the end.
std::size_t ReadSome(std::FILE* stream, char* into, std::size_t size, const std::string& name) {
    // The loop retries a read that a signal interrupted (EINTR); any other failure throws a
    // FileError naming the list.
    for (;;) {
        errno = 0;
#ifdef _WIN32
        // _read takes an unsigned count and returns int, so the size is capped at INT_MAX.
        const int got = _read(_fileno(stream), into,
                              static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
#else
        const ssize_t got = ::read(fileno(stream), into, size);
#endif
        if (got >= 0) {
            return static_cast<std::size_t>(got);
        }
        if (errno != EINTR) {
            // A folder opens like a file and fails here, with EISDIR.
            throw files::FileError(files::PathFromUtf8(name), errno != 0 ? errno : EIO);
        }
    }
}

}  // namespace

// The separator is fixed once here. The piece buffer is left uninitialised, since each read fills
// it before it is scanned.
PathList::PathList(std::string name, std::FILE* in, bool nulSeparated)
    : name_(std::move(name)),
      stream_(in),
      end_(nulSeparated ? '\0' : '\n'),
      piece_(std::make_unique_for_overwrite<char[]>(files::kChunkSize)) {}

std::optional<std::string> PathList::next() {
    for (;;) {
        while (position_ < pieceSize_) {
            const char* const start = piece_.get() + position_;
            const std::size_t left = pieceSize_ - position_;
            const auto* const lineEnd = static_cast<const char*>(std::memchr(start, end_, left));
            // When no end byte is left in the piece, the whole rest belongs to a line that
            // continues in the next piece.
            const std::size_t size = lineEnd != nullptr ? std::size_t(lineEnd - start) : left;
            take(start, size);
            position_ += size;
            if (lineEnd != nullptr) {
                // Steps past the end byte itself. A line that gives no path, such as a blank line,
                // lets the loop go on to the next one.
                ++position_;
                if (std::optional<std::string> path = endLine()) {
                    return path;
                }
            }
        }
        // Once ended_ is set, later calls return nothing without reading again. For "a\nb", "a"
        // comes first, then "b" from the text left at the end, then nothing.
        if (ended_ || !readPiece()) {
            ended_ = true;
            // The text after the last LF is a line too.
            return line_.empty() ? std::nullopt : endLine();
        }
    }
}

bool PathList::readPiece() {
    // "-" keeps the stream given at construction; any other name is opened here and held in file_
    // for later reads.
    if (!opened_) {
        if (name_ != kStandardStream) {
            file_ = files::OpenFile(files::PathFromUtf8(name_), "rb");
            stream_ = file_.get();
        }
        opened_ = true;
    }
    pieceSize_ = ReadSome(stream_, piece_.get(), files::kChunkSize, name_);
    position_ = 0;
    return pieceSize_ > 0;
}

void PathList::refuse(const std::string& problem) const {
    throw ListError{"file list " + name_ + (end_ == '\n' ? ", line " : ", name ") +
                    std::to_string(lineNumber_) + ": " + problem};
}

void PathList::take(const char* bytes, std::size_t size) {
    if (end_ == '\n' && std::memchr(bytes, '\0', size) != nullptr) {
        refuse("a path cannot contain a NUL byte");
    }
    // Bytes past kLongestPath are dropped while the scan still runs to the end of the line. The
    // inner min keeps the subtraction from wrapping once line_ is full, and then 0 bytes are
    // added.
    line_.append(bytes, std::min(size, kLongestPath - std::min(kLongestPath, line_.size())));
}

std::optional<std::string> PathList::endLine() {
    if (end_ == '\0') {
        if (line_.empty()) {
            refuse("a file name cannot be empty");
        }
        // The number advances only after the empty check, so the error names the empty entry
        // itself.
        ++lineNumber_;
        return std::exchange(line_, std::string());
    }
    // Every line advances the number, blank ones too, so messages name the line in the file.
    const bool firstLine = lineNumber_ == 1;
    ++lineNumber_;
    return join::PathOfListLine(std::exchange(line_, std::string()), firstLine);
}

}  // namespace brindlewick::cli
