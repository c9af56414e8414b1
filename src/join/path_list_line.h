#pragma once

#include <optional>
#include <string>
#include <utility>

#include "join/utf8.h"

namespace brindlewick::join {

// A list of paths is one path a line, each line ended by an LF: the format the
// command line's --files-from reads and the window's Save List writes. The
// rule for one line lives here, so that both read it alike.
inline constexpr char kPathListLineEnd = '\n';

// The path a line holds, its LF already taken off: a byte-order mark at the
// start of the first line is not part of it, nor a CR at its end (so lists
// written on Windows work too). Nothing for a blank line.
inline std::optional<std::string> PathOfListLine(std::string line, bool firstLine) {
    if (firstLine && line.starts_with(kByteOrderMark)) {
        line.erase(0, kByteOrderMark.size());
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return line.empty() ? std::nullopt : std::optional<std::string>(std::move(line));
}

}  // namespace brindlewick::join
