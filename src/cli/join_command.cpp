#include "cli/join_command.h"

#include <cerrno>
#include <exception>
#include <optional>
#include <string_view>
#include <utility>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "cli/command_line.h"
#include "cli/progress_display.h"
#include "join/file_error.h"
#include "join/join_job.h"
#include "join/text_file.h"
#include "join/utf8_path.h"

namespace brindlewick::cli {

namespace {

constexpr int kSuccess = 0;
constexpr int kFailure = 1;
constexpr int kUsageFailure = 2;

void Report(std::FILE* err, const std::string& message) {
    std::fprintf(err, "%s: %s\n", kProgramName, message.c_str());
}

// A list that cannot be used: its name and what is wrong, as one message.
struct ListError {
    std::string message;
};

// What standard input is, to know a path that names it: a pipe, a terminal
// or a socket read through a path of its own would be read twice.
class StandardInput {
public:
    explicit StandardInput(std::FILE* in) {
#ifndef _WIN32
        struct stat status {};
        if (::fstat(fileno(in), &status) == 0 && !S_ISREG(status.st_mode) &&
            !S_ISDIR(status.st_mode)) {
            known_ = true;
            device_ = status.st_dev;
            inode_ = status.st_ino;
        }
#else
        static_cast<void>(in);
#endif
    }

    bool isNamedBy(const std::string& path) const {
        if (path == kStandardStream || path == "/dev/stdin" || path == "/dev/fd/0" ||
            path == "/proc/self/fd/0") {
            return true;
        }
#ifndef _WIN32
        struct stat status {};
        return known_ && ::stat(path.c_str(), &status) == 0 && status.st_dev == device_ &&
               status.st_ino == inode_;
#else
        return false;
#endif
    }

private:
#ifndef _WIN32
    bool known_ = false;
    dev_t device_ = 0;
    ino_t inode_ = 0;
#endif
};

// Paths one per line; blank lines are skipped and a CR before the LF is not
// part of the path, so lists written on Windows work too, as does a leading
// byte-order mark. A NUL cannot be part of a path: such a list is refused
// whole rather than read as paths cut short.
std::vector<std::string> ReadPathList(const std::string& list, std::FILE* in) {
    std::string text;
    const auto append = [&](std::string_view chunk) { text.append(chunk); };
    if (list == kStandardStream) {
        join::ReadTextStreamChunks(in, join::PathFromUtf8(list), append);
    } else {
        join::ReadTextFileChunks(join::PathFromUtf8(list), append);
    }
    static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::size_t start =
        text.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0 ? kByteOrderMark.size() : 0;
    std::vector<std::string> paths;
    for (std::size_t line = 1; start < text.size(); ++line) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string path = text.substr(start, end - start);
        if (!path.empty() && path.back() == '\r') {
            path.pop_back();
        }
        if (path.find('\0') != std::string::npos) {
            throw ListError{"file list " + list + ", line " + std::to_string(line) +
                            ": a path cannot contain a NUL byte"};
        }
        if (!path.empty()) {
            paths.push_back(std::move(path));
        }
        start = end + 1;
    }
    return paths;
}

join::JoinOutput OutputFor(const JoinCommand& command, const StandardStreams& streams) {
    if (command.output == kStandardStream) {
        return {join::PathFromUtf8("standard output"), streams.out};
    }
    return {join::PathFromUtf8(command.output), nullptr};
}

int RunJob(const JoinCommand& command, const StandardStreams& streams,
           const std::vector<std::string>& inputs) {
    const bool joinedTextOnTerminal = command.output == kStandardStream && streams.outIsTerminal;
    ProgressDisplay display(streams.err,
                            !command.quiet && streams.errIsTerminal && !joinedTextOnTerminal,
                            inputs.size());
    const auto reportOnItsOwnLine = [&](const std::string& message) {
        display.clear();
        Report(streams.err, message);
    };
    join::JoinJob::Callbacks callbacks;
    callbacks.beginInput = [&](std::size_t index) -> std::optional<join::JoinTurn> {
        display.startFile(index);
        const std::string& input = inputs[index];
        const bool standardInput = input == kStandardStream;
        return join::JoinTurn{{join::PathFromUtf8(input), standardInput ? streams.in : nullptr},
                              command.settings};
    };
    callbacks.progress = [&](const join::JoinProgress& progress) {
        display.update(progress.totalBytesRead);
        return true;
    };
    callbacks.inputFailed = [&](const join::FileError& error) { reportOnItsOwnLine(error.what()); };

    const join::JoinOutcome outcome =
        join::JoinJob(OutputFor(command, streams), std::move(callbacks)).run(inputs.size());
    if (outcome.status == join::JoinOutcome::Status::WriteFailed) {
        reportOnItsOwnLine(outcome.writeFailure->what());
        return kFailure;
    }
    // Each input that failed was reported as it happened.
    return outcome.status == join::JoinOutcome::Status::Written && outcome.inputsFailed == 0
               ? kSuccess
               : kFailure;
}

int Join(const JoinCommand& command, const StandardStreams& streams) {
    const StandardInput standardInput(streams.in);
    // Standard input gives its bytes once: a second reader would get nothing.
    std::size_t standardInputUses = 0;
    const auto refuseSecondUse = [&](const std::string& path) {
        if (standardInput.isNamedBy(path) && ++standardInputUses > 1) {
            Report(streams.err,
                   "standard input can be read only once, as one input or one list ('" + path +
                       "' reads it again)");
            return true;
        }
        return false;
    };
    for (const std::string& list : command.filesFrom) {
        if (refuseSecondUse(list)) {
            return kUsageFailure;
        }
    }
    for (const std::string& input : command.inputs) {
        if (refuseSecondUse(input)) {
            return kUsageFailure;
        }
    }

    std::vector<std::string> inputs = command.inputs;
    for (const std::string& list : command.filesFrom) {
        std::vector<std::string> listed;
        try {
            listed = ReadPathList(list, streams.in);
        } catch (const join::FileError& error) {
            Report(streams.err, std::string("cannot read the file list: ") + error.what());
            return kUsageFailure;
        } catch (const ListError& error) {
            Report(streams.err, error.message);
            return kUsageFailure;
        }
        for (const std::string& input : listed) {
            if (refuseSecondUse(input)) {
                return kUsageFailure;
            }
        }
        inputs.insert(inputs.end(), listed.begin(), listed.end());
    }
    if (inputs.empty()) {
        Report(streams.err, "no input files");
        return kUsageFailure;
    }
    return RunJob(command, streams, inputs);
}

// Help and version are the whole point of those runs: text that was lost is
// an error, as for any other output.
int WriteToStandardOutput(const std::string& text, const StandardStreams& streams) {
    errno = 0;
    const bool written = std::fputs(text.c_str(), streams.out) >= 0;
    int error = errno;
    const bool flushed = std::fflush(streams.out) == 0;
    if (error == 0) {
        error = errno;
    }
    if (written && flushed && std::ferror(streams.out) == 0) {
        return kSuccess;
    }
    Report(
        streams.err,
        join::WriteError(join::PathFromUtf8("standard output"), error != 0 ? error : EIO).what());
    return kFailure;
}

}  // namespace

int RunJoinCommand(const std::vector<std::string>& arguments, const StandardStreams& streams) {
    const ParsedCommandLine parsed = ParseCommandLine(arguments);
    if (const auto* usage = std::get_if<UsageError>(&parsed)) {
        Report(streams.err, usage->message);
        return kUsageFailure;
    }
    if (std::holds_alternative<ShowHelp>(parsed)) {
        return WriteToStandardOutput(UsageText(), streams);
    }
    if (std::holds_alternative<ShowVersion>(parsed)) {
        return WriteToStandardOutput(std::string(kProgramName) + " " + BRINDLEWICK_VERSION + "\n",
                                     streams);
    }
    try {
        return Join(std::get<JoinCommand>(parsed), streams);
    } catch (const std::exception& error) {
        Report(streams.err, error.what());
        return kFailure;
    }
}

}  // namespace brindlewick::cli
