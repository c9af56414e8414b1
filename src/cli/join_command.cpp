#include "cli/join_command.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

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

// Paths one per line; blank lines are skipped and a CR before the LF is not
// part of the path, so lists written on Windows work too.
std::vector<std::string> ReadPathList(const std::string& list, std::FILE* in) {
    std::string text;
    const auto append = [&](std::string_view chunk) { text.append(chunk); };
    if (list == kStandardStream) {
        join::ReadTextStreamChunks(in, join::PathFromUtf8(list), append);
    } else {
        join::ReadTextFileChunks(join::PathFromUtf8(list), append);
    }
    std::vector<std::string> paths;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string path = text.substr(start, end - start);
        if (!path.empty() && path.back() == '\r') {
            path.pop_back();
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
    ProgressDisplay display(streams.err, !command.quiet && streams.errIsTerminal, inputs.size());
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
    callbacks.inputFailed = [&](const join::FileError& error) {
        display.clear();
        Report(streams.err, error.what());
    };

    const join::JoinOutcome outcome =
        join::JoinJob(OutputFor(command, streams), std::move(callbacks)).run(inputs.size());
    if (outcome.status == join::JoinOutcome::Status::WriteFailed) {
        display.clear();
        Report(streams.err, outcome.writeFailure->what());
        return kFailure;
    }
    // Each input that failed was reported as it happened.
    return outcome.status == join::JoinOutcome::Status::Written && outcome.inputsFailed == 0
               ? kSuccess
               : kFailure;
}

int Join(const JoinCommand& command, const StandardStreams& streams) {
    std::vector<std::string> inputs = command.inputs;
    const bool inputsUseStandardInput =
        std::find(inputs.begin(), inputs.end(), kStandardStream) != inputs.end();
    if (command.filesFrom == kStandardStream && inputsUseStandardInput) {
        Report(streams.err, "standard input cannot hold both the file list and an input");
        return kUsageFailure;
    }
    if (!command.filesFrom.empty()) {
        try {
            const auto listed = ReadPathList(command.filesFrom, streams.in);
            inputs.insert(inputs.end(), listed.begin(), listed.end());
        } catch (const join::FileError& error) {
            Report(streams.err, std::string("cannot read the file list: ") + error.what());
            return kUsageFailure;
        }
    }
    if (inputs.empty()) {
        Report(streams.err, "no input files");
        return kUsageFailure;
    }
    return RunJob(command, streams, inputs);
}

}  // namespace

int RunJoinCommand(const std::vector<std::string>& arguments, const StandardStreams& streams) {
    const ParsedCommandLine parsed = ParseCommandLine(arguments);
    if (const auto* usage = std::get_if<UsageError>(&parsed)) {
        Report(streams.err, usage->message);
        return kUsageFailure;
    }
    if (std::holds_alternative<ShowHelp>(parsed)) {
        std::fputs(UsageText().c_str(), streams.out);
        return kSuccess;
    }
    if (std::holds_alternative<ShowVersion>(parsed)) {
        std::fprintf(streams.out, "%s %s\n", kProgramName, BRINDLEWICK_VERSION);
        return kSuccess;
    }
    try {
        return Join(std::get<JoinCommand>(parsed), streams);
    } catch (const std::exception& error) {
        Report(streams.err, error.what());
        return kFailure;
    }
}

}  // namespace brindlewick::cli
