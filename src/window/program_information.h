#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace brindlewick::window {

// What the window program prints instead of opening its window: its help for
// --help, its version and licence for --version, the first of them that is
// given. Nothing for any other arguments, which stay paths. Reads argv as it
// is, before QApplication exists, so no display is needed to answer.
std::optional<std::string> InformationAsked(int argc, const char* const* argv);

// Writes the text to `out`; the exit status: 0, or 1 when the text could not
// be written whole, which is then said on `err`.
int PrintInformation(const std::string& text, std::FILE* out, std::FILE* err);

}  // namespace brindlewick::window
