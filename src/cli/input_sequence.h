#pragma once

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/path_list.h"
#include "files/file_identity.h"

namespace brindlewick::cli {

// The inputs of a run in order: those on the command line, then the paths of
// each list, every list read only as far as its paths are asked for. Also
// keeps to the rule that standard input is read once, as one input or one list.
class InputSequence {
public:
    // The command must outlive the sequence.
    InputSequence(const JoinCommand& command, std::FILE* in);
    InputSequence(const InputSequence&) = delete;
    InputSequence& operator=(const InputSequence&) = delete;

    // The number of inputs when no list has to be read to know it.
    std::optional<std::size_t> knownCount() const;

    // The next input's path; nothing after the last one, or when the inputs
    // turned out unusable, which problem() then says.
    std::optional<std::string> next();

    // The input next() gave last opened as anything but a regular file, and
    // is this file. A listed path that is standard input under a name of its
    // own is found here, from the look the run takes anyway, rather than by
    // a look at every path of a list. False when that use of standard input
    // is the problem.
    bool otherFileOpened(const files::FileIdentity& file);

    // What makes the command unusable (a usage error), once found: from the
    // start for the arguments themselves (standard input given twice), else
    // when a list is reached that cannot be read, holds a NUL or names
    // standard input again, or when there were no inputs at all.
    const std::optional<std::string>& problem() const { return problem_; }

private:
    // Counts a use of standard input by `path`; a second one is the problem.
    // Only a path given as an argument is looked up for standard input under
    // another name; a listed one is only compared by name.
    bool refuseSecondUse(const std::string& path, bool lookUp);
    bool countStandardInputUse(const std::string& path);
    std::optional<std::string> nextListed();

    const JoinCommand& command_;
    std::FILE* in_;
    std::optional<std::string> problem_;
    std::size_t standardInputUses_ = 0;
    std::size_t nextInput_ = 0;  // in command_.inputs
    std::size_t nextList_ = 0;   // in command_.filesFrom
    std::optional<PathList> list_;
    std::size_t given_ = 0;
    // The last listed path given, when it is not standard input by its name.
    std::optional<std::string> uncountedListed_;
    // What standard input is when a path of its own could name it too.
    std::optional<files::FileIdentity> standardInput_;
};

}  // namespace brindlewick::cli
