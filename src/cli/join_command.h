#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace brindlewick::cli {

struct StandardStreams {
    std::FILE* in;
    std::FILE* out;
    std::FILE* err;
    bool errIsTerminal;
    // A terminal shows standard output and the progress line on one screen,
    // so no progress is drawn while the joined text goes there.
    bool outIsTerminal;
};

// Runs brindlewick-join with the arguments (without the program name) and
// returns its exit status: 0 done, 1 an input or the output failed, 2 usage.
int RunJoinCommand(const std::vector<std::string>& arguments, const StandardStreams& streams);

}  // namespace brindlewick::cli
