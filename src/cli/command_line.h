#pragma once

#include <string>
#include <variant>
#include <vector>

#include "join/join_mode.h"

namespace brindlewick::cli {

inline constexpr const char* kProgramName = "brindlewick-join";
inline constexpr const char* kStandardStream = "-";

// A list of more inputs: its name ("-" is standard input) and how its paths
// are ended, by LF (--files-from) or by NUL (--files0-from).
struct InputList {
    std::string name;
    bool nulSeparated = false;
};

struct JoinCommand {
    join::JoinSettings settings;
    std::vector<std::string> inputs;   // "-" is standard input
    std::vector<InputList> filesFrom;  // lists of more inputs, in order
    std::string output = "joined.txt";
    bool quiet = false;
};

struct ShowHelp {};
struct ShowVersion {};
struct UsageError {
    std::string message;
};

using ParsedCommandLine = std::variant<JoinCommand, ShowHelp, ShowVersion, UsageError>;

// Reads the arguments (without the program name). Nothing is opened here, so
// a usage error can never touch a file.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments);

std::string UsageText();

}  // namespace brindlewick::cli
