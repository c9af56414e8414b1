/*
 * Yields the input paths in order: first those named on the command line, then the paths read from
 * each list in turn. It also makes sure standard input is read at most once. A use of standard
 * input is counted when a name refers to it, or when a path stats to the same device and inode as
 * a non-regular standard input. The constructor checks the lists and inputs up front, next()
 * checks listed paths as they arrive, and otherFileOpened() catches a listed path that only proves
 * to be standard input once it is opened. The first refusal is stored in problem_, and from then
 * on next() yields nothing more.
 */
#include "cli/input_sequence.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <utility>

#include "files/file_error.h"

namespace brindlewick::cli {

namespace {

#ifndef _WIN32
// A pipe, a terminal or a socket read through a path of its own would be read
// twice; a regular file or folder is read afresh through its name.
std::optional<files::FileIdentity> StreamIdentity(const struct stat& status) {
    // Regular files and folders get no identity, so they never compare equal to standard input's
    // identity. Only pipes, terminals, sockets and the like are matched.
    if (S_ISREG(status.st_mode) || S_ISDIR(status.st_mode)) {
        return std::nullopt;
    }
    return files::FileIdentity{static_cast<std::uint64_t>(status.st_dev),
                               static_cast<std::uint64_t>(status.st_ino)};
}
#endif

std::optional<files::FileIdentity> StandardInputIdentity(std::FILE* in) {
#ifndef _WIN32
    struct stat status {};
    // If fstat fails, there is no identity, and IsStandardInputElsewhere then never matches.
    if (::fstat(fileno(in), &status) == 0) {
        return StreamIdentity(status);
    }
#else
    static_cast<void>(in);
#endif
    return std::nullopt;
}

bool NamesStandardInput(const std::string& path) {
    return path == kStandardStream || path == "/dev/stdin" || path == "/dev/fd/0" ||
           path == "/proc/self/fd/0";
}

bool IsStandardInputElsewhere(const std::string& path,
                              const std::optional<files::FileIdentity>& standardInput) {
#ifndef _WIN32
    struct stat status {};
    // stat follows symbolic links, so any path that leads to the same pipe as standard input
    // counts as reading it again.
    return standardInput && ::stat(path.c_str(), &status) == 0 &&
           StreamIdentity(status) == standardInput;
#else
    static_cast<void>(path);
    static_cast<void>(standardInput);
    return false;
#endif
}

}  // namespace

// The lists are counted before the plain inputs. The first second use stops the checks, and
// problem_ is already set.
InputSequence::InputSequence(const JoinCommand& command, std::FILE* in)
    : command_(command), in_(in), standardInput_(StandardInputIdentity(in)) {
    for (const InputList& list : command_.filesFrom) {
        if (refuseSecondUse(list.name, true)) {
            return;
        }
    }
    for (const std::string& input : command_.inputs) {
        if (refuseSecondUse(input, true)) {
            return;
        }
    }
}

// A count is known only when there are no lists, since their lengths show only as they are read.
std::optional<std::size_t> InputSequence::knownCount() const {
    if (command_.filesFrom.empty()) {
        return command_.inputs.size();
    }
    return std::nullopt;
}

std::optional<std::string> InputSequence::next() {
    if (problem_) {
        return std::nullopt;
    }
    std::optional<std::string> path;
    // Only the path just yielded may still be counted when it is opened. Command-line inputs were
    // already checked by the constructor.
    uncountedListed_.reset();
    if (nextInput_ < command_.inputs.size()) {
        path = command_.inputs[nextInput_++];
    } else {
        path = nextListed();
        // Listed paths are checked by name only here; identity is checked later, from the file
        // actually opened.
        if (path && refuseSecondUse(*path, false)) {
            return std::nullopt;
        }
        if (path && !NamesStandardInput(*path)) {
            uncountedListed_ = path;
        }
    }
    if (path) {
        ++given_;
    } else if (given_ == 0 && !problem_) {
        problem_ = "no input files";
    }
    return path;
}

std::optional<std::string> InputSequence::nextListed() {
    for (;;) {
        if (!list_) {
            if (nextList_ == command_.filesFrom.size()) {
                return std::nullopt;
            }
            const InputList& list = command_.filesFrom[nextList_++];
            // Each list is opened only when the paths before it are used up, so a later list that
            // cannot be read does not stop the paths already yielded.
            list_.emplace(list.name, in_, list.nulSeparated);
        }
        try {
            if (std::optional<std::string> path = list_->next()) {
                return path;
            }
        } catch (const files::FileError& error) {
            problem_ = std::string("cannot read the file list: ") + error.what();
            return std::nullopt;
        } catch (const ListError& error) {
            problem_ = error.message;
            return std::nullopt;
        }
        // An exhausted list is dropped, and the loop goes on to open the next one.
        list_.reset();
    }
}

// Returns false when the opened file is standard input reached through a listed path and standard
// input was already used. std::exchange clears the stored path so that it is counted only once.
bool InputSequence::otherFileOpened(const files::FileIdentity& file) {
    if (!uncountedListed_ || file != standardInput_) {
        return true;
    }
    const std::string path = *std::exchange(uncountedListed_, std::nullopt);
    return !countStandardInputUse(path);
}

// Returns true when the path is refused. lookUp adds a stat of the path on top of the name match.
bool InputSequence::refuseSecondUse(const std::string& path, bool lookUp) {
    if (NamesStandardInput(path) || (lookUp && IsStandardInputElsewhere(path, standardInput_))) {
        return countStandardInputUse(path);
    }
    return false;
}

bool InputSequence::countStandardInputUse(const std::string& path) {
    // Standard input gives its bytes once: a second reader would get nothing.
    if (++standardInputUses_ > 1) {
        problem_ = "standard input can be read only once, as one input or one list ('" + path +
                   "' reads it again)";
        return true;
    }
    return false;
}

}  // namespace brindlewick::cli
