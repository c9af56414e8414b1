/*
 * Turns the parsed arguments into an exit status. Usage errors, help and version are handled at
 * once, and a join command runs through Join, which ties an InputSequence, a ProgressDisplay and a
 * JoinJob together through the job's callbacks. The job asks for each input through beginInput,
 * which moves the progress line on and takes the next path from the sequence. Every message first
 * clears the progress line, so it gets a line of its own. A problem the sequence finds during the
 * run outranks the job's outcome and gives status 2, and a std::exception escaping Join gives
 * status 1.
 */
#include "cli/join_command.h"

#include <cerrno>
#include <exception>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

#include "cli/command_line.h"
#include "cli/input_sequence.h"
#include "cli/progress_display.h"
#include "files/file_error.h"
#include "files/utf8_path.h"
#include "join/join_job.h"
#include "version_text.h"

namespace brindlewick::cli {

namespace {

constexpr int kSuccess = 0;
constexpr int kFailure = 1;
constexpr int kUsageFailure = 2;

// Every message starts with the program name and ends its own line.
void Report(std::FILE* err, const std::string& message) {
    std::fprintf(err, "%s: %s\n", kProgramName, message.c_str());
}

// The name "-" writes to the given standard output stream and calls it "standard output" in
// messages; any other name is passed as a path with no stream.
join::JoinOutput OutputFor(const JoinCommand& command, const StandardStreams& streams) {
    if (command.output == kStandardStream) {
        return {files::PathFromUtf8("standard output"), streams.out};
    }
    return {files::PathFromUtf8(command.output), nullptr};
}

int Join(const JoinCommand& command, const StandardStreams& streams) {
    // The sequence checks the arguments as it is built, so a problem such as standard input given
    // twice ends the run before anything is drawn or written.
    InputSequence inputs(command, streams.in);
    if (inputs.problem()) {
        Report(streams.err, *inputs.problem());
        return kUsageFailure;
    }
    // Progress is drawn only on an error stream that is a terminal, without --quiet, and only when
    // the joined text is not going to a terminal as well.
    const bool joinedTextOnTerminal = command.output == kStandardStream && streams.outIsTerminal;
    ProgressDisplay display(streams.err,
                            !command.quiet && streams.errIsTerminal && !joinedTextOnTerminal,
                            inputs.knownCount());
    const auto reportOnItsOwnLine = [&](const std::string& message) {
        display.clear();
        Report(streams.err, message);
    };
    join::JoinJob::Callbacks callbacks;
    // `index` counts the inputs already done, and the line shows it before the sequence is asked
    // for the next one.
    callbacks.beginInput = [&](std::size_t index) -> join::NextInput {
        display.startFile(index);
        const std::optional<std::string> input = inputs.next();
        if (!input) {
            // A list found unusable on the way ends the run without writing.
            return inputs.problem() ? join::NextInput(std::nullopt) : join::NoMoreInputs{};
        }
        // An input named "-" is read from the given standard input stream; any other path is
        // passed with no stream.
        const bool standardInput = *input == kStandardStream;
        return join::JoinTurn{{files::PathFromUtf8(*input), standardInput ? streams.in : nullptr},
                              command.settings};
    };
    callbacks.progress = [&](const join::JoinProgress& progress) {
        display.update(progress.totalBytesRead);
        return true;
    };
    // Whether a non-regular file is standard input used a second time is up to the sequence, and
    // its answer goes back to the job.
    callbacks.otherFileOpened = [&](std::size_t, const files::FileIdentity& file) {
        return inputs.otherFileOpened(file);
    };
    callbacks.inputFailed = [&](std::size_t, const files::FileError& error) {
        reportOnItsOwnLine(error.what());
    };
    if (!command.settings.convertUtf16) {
        // A warning, not a failure: the run joins such an input as it always has.
        callbacks.utf16Input = [&](std::size_t, const std::filesystem::path& path,
                                   join::Utf16Mark) {
            reportOnItsOwnLine(files::Utf8FromPath(path) +
                               ": starts with a UTF-16 byte-order mark and is joined as bytes; "
                               "--convert-utf16 joins it as text");
        };
    }

    const join::JoinOutcome outcome =
        join::JoinJob(OutputFor(command, streams), std::move(callbacks)).run();
    // This is checked again after the run, because an unreadable list or a run with no inputs at
    // all comes to light only as inputs are asked for. It is then a usage error, whatever the job
    // wrote.
    if (inputs.problem()) {
        reportOnItsOwnLine(*inputs.problem());
        return kUsageFailure;
    }
    if (outcome.status == join::JoinOutcome::Status::WriteFailed) {
        reportOnItsOwnLine(outcome.writeFailure->what());
        return kFailure;
    }
    // Each input that failed was reported as it happened.
    return outcome.status == join::JoinOutcome::Status::Written && outcome.inputsFailed == 0
               ? kSuccess
               : kFailure;
}

// Help and version are the whole point of those runs: text that was lost is
// an error, as for any other output.
int WriteToStandardOutput(const std::string& text, const StandardStreams& streams) {
    // errno is cleared so that only an error set by fputs or fflush is reported. The one from
    // fputs is kept first, and EIO is reported when neither call set one.
    errno = 0;
    const bool written = std::fputs(text.c_str(), streams.out) >= 0;
    int error = errno;
    const bool flushed = std::fflush(streams.out) == 0;
    if (error == 0) {
        error = errno;
    }
    // ferror also catches a write error on the stream that neither call's result showed.
    if (written && flushed && std::ferror(streams.out) == 0) {
        return kSuccess;
    }
    Report(
        streams.err,
        files::WriteError(files::PathFromUtf8("standard output"), error != 0 ? error : EIO).what());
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
        return WriteToStandardOutput(std::string(kProgramName) + " " + BRINDLEWICK_VERSION + "\n" +
                                         BRINDLEWICK_LICENSE_NOTICE,
                                     streams);
    }
    // Only the join runs under try; help and version report their own failures in
    // WriteToStandardOutput.
    try {
        return Join(std::get<JoinCommand>(parsed), streams);
    } catch (const std::exception& error) {
        Report(streams.err, error.what());
        return kFailure;
    }
}

}  // namespace brindlewick::cli
