#include "cli/join_command.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "cli/command_line.h"
#include "cli/progress_display.h"
#include "join/atomic_file_sink.h"
#include "join/background_sink.h"
#include "join/file_error.h"
#include "join/join_run.h"
#include "join/stream_sink.h"
#include "join/text_file.h"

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
        join::ReadTextStreamChunks(in, list, append);
    } else {
        join::ReadTextFileChunks(list, append);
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

class JoinExecution {
public:
    JoinExecution(const JoinCommand& command, const StandardStreams& streams)
        : command_(command), streams_(streams) {}

    int run(const std::vector<std::string>& inputs) {
        ProgressDisplay progress(streams_.err, !command_.quiet && streams_.errIsTerminal,
                                 inputs.size());
        try {
            openOutput();
            join::JoinRun run(*writer_, [&](std::uint64_t bytes) { progress.update(bytes); });
            int status = kSuccess;
            for (std::size_t i = 0; i < inputs.size(); ++i) {
                progress.startFile(i);
                if (!joinInput(run, inputs[i])) {
                    progress.clear();
                    status = kFailure;
                }
            }
            progress.startFile(inputs.size());
            run.finish();
            closeOutput();
            return status;
        } catch (const join::WriteError& error) {
            progress.clear();
            Report(streams_.err, error.what());
            return kFailure;
        }
    }

private:
    void openOutput() {
        if (command_.output == kStandardStream) {
            auto sink = std::make_unique<join::StreamSink>(streams_.out, "standard output");
            standardOutput_ = sink.get();
            output_ = std::move(sink);
        } else {
            auto sink = std::make_unique<join::AtomicFileSink>(command_.output);
            outputFile_ = sink.get();
            output_ = std::move(sink);
        }
        // Writing then overlaps with reading and joining.
        writer_ = std::make_unique<join::BackgroundSink>(*output_);
    }

    void closeOutput() {
        writer_->finish();
        if (outputFile_ != nullptr) {
            outputFile_->commit();
        } else {
            standardOutput_->flush();
        }
    }

    // False when the input could not be read; the run goes on without it.
    bool joinInput(join::JoinRun& run, const std::string& input) {
        try {
            if (input == kStandardStream) {
                run.joinStream(streams_.in, input, command_.settings);
            } else {
                run.joinFile(input, command_.settings);
            }
            return true;
        } catch (const join::WriteError&) {
            throw;
        } catch (const join::FileError& error) {
            Report(streams_.err, error.what());
            return false;
        }
    }

    const JoinCommand& command_;
    const StandardStreams& streams_;
    std::unique_ptr<join::ByteSink> output_;
    join::AtomicFileSink* outputFile_ = nullptr;
    join::StreamSink* standardOutput_ = nullptr;
    std::unique_ptr<join::BackgroundSink> writer_;  // goes before the sink it writes to
};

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
    return JoinExecution(command, streams).run(inputs);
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
