/*
 * Runs one join over many inputs into a single output. run() opens a file or stream output and
 * writes it through a BackgroundSink, or writes the caller's sink directly, and hands it to a
 * JoinRun that reads each input beginInput names. A false callback answer or a missing turn throws
 * Cancelled, caught at the end. An input's FileError is taken back and reported while the loop
 * goes on, but a WriteError ends the run.
 */
#include "join/join_job.h"

#include <limits>
#include <memory>
#include <optional>

#include "files/atomic_file_sink.h"
#include "files/file_identity.h"
#include "files/stream_sink.h"
#include "join/background_sink.h"
#include "join/join_run.h"

namespace brindlewick::join {

namespace {

// Thrown through the reading loop when a callback asks to stop; never leaves run().
struct Cancelled {};

// Throws WriteError when the output cannot be opened.
std::unique_ptr<files::ByteSink> OpenOutput(const JoinOutput& output) {
    if (output.stream != nullptr) {
        return std::make_unique<files::StreamSink>(output.stream, output.path);
    }
    return std::make_unique<files::AtomicFileSink>(output.path);
}

}  // namespace

JoinJob::JoinJob(JoinOutput output, Callbacks callbacks)
    : output_(std::move(output)), callbacks_(std::move(callbacks)) {}

JoinOutcome JoinJob::run() {
    // The largest count means no limit: the loop then ends only on NoMoreInputs or a cancel.
    return run(std::numeric_limits<std::size_t>::max());
}

JoinOutcome JoinJob::run(std::size_t inputCount) {
    JoinOutcome outcome;
    // A file or a stream is opened here and written on a thread of its own;
    // the caller's sink is written directly.
    std::unique_ptr<files::ByteSink> opened;
    if (output_.sink == nullptr) {
        try {
            // Opening fails before any input is read, so beginInput is never called when the
            // output cannot be opened.
            opened = OpenOutput(output_);
        } catch (const files::WriteError& error) {
            outcome.status = JoinOutcome::Status::WriteFailed;
            outcome.writeFailure = error;
            return outcome;
        }
    }

    try {
        // Leaving this block without finish() abandons the output: the writer
        // goes first, then the opened sink, which removes its temporary file.
        std::optional<BackgroundSink> writer;
        if (opened) {
            writer.emplace(*opened);
        }
        files::ByteSink& target = writer ? *writer : *output_.sink;
        JoinProgress progress;
        std::uint64_t readBeforeInput = 0;
        JoinRun joinRun(target, [&](std::uint64_t totalBytesRead) {
            progress.totalBytesRead = totalBytesRead;
            // Bytes of the current input are the total less what came before it: 1500 in all with
            // 1000 before gives 500.
            progress.inputBytesRead = totalBytesRead - readBeforeInput;
            progress.inputSize = joinRun.inputSize();
            if (callbacks_.progress && !callbacks_.progress(progress)) {
                throw Cancelled{};
            }
        });
        // When the output stream is a regular file, JoinRun is given its identity so that an input
        // which is the same file is refused.
        if (output_.stream != nullptr) {
            if (const std::optional<files::RegularFile> file =
                    files::RegularFileOf(output_.stream)) {
                joinRun.refuseInputsThatAre(file->identity);
            }
        }

        std::size_t index = 0;
        if (callbacks_.utf16Input) {
            // The lambdas capture index by reference, so each report names the input being read at
            // that moment.
            joinRun.reportUtf16Marks([&](const std::filesystem::path& name, Utf16Mark mark) {
                callbacks_.utf16Input(index, name, mark);
            });
        }
        if (callbacks_.otherFileOpened) {
            joinRun.whenOtherFileOpens([&](const files::FileIdentity& file) {
                if (!callbacks_.otherFileOpened(index, file)) {
                    throw Cancelled{};
                }
            });
        }
        for (; index < inputCount; ++index) {
            const NextInput next = callbacks_.beginInput(index);
            if (std::holds_alternative<NoMoreInputs>(next)) {
                break;
            }
            const std::optional<JoinTurn>& turn = std::get<std::optional<JoinTurn>>(next);
            if (!turn) {
                throw Cancelled{};
            }
            progress.inputIndex = index;
            progress.inputBytesRead = 0;
            progress.inputSize.reset();
            readBeforeInput = progress.totalBytesRead;
            try {
                if (turn->input.stream != nullptr) {
                    joinRun.joinStream(turn->input.stream, turn->input.path, turn->settings);
                } else {
                    joinRun.joinFile(turn->input.path, turn->settings);
                }
                ++outcome.inputsJoined;
                outcome.inputBytesJoined += joinRun.inputBytesRead();
            } catch (const files::WriteError&) {
                throw;  // the output's failure ends the run, below
            } catch (const files::FileError& error) {
                // What this input added is taken back; a stream output that already passed part of
                // it on yields an InputCutShort to report instead.
                const std::optional<files::InputCutShort> cutShort = joinRun.takeBack(error);
                ++outcome.inputsFailed;
                if (cutShort) {
                    ++outcome.inputsCutShort;
                }
                if (callbacks_.inputFailed) {
                    callbacks_.inputFailed(index, cutShort ? *cutShort : error);
                }
            }
        }

        // index counts the turns taken. When every one failed, returning without finish() abandons
        // the output. With no inputs at all, an empty output is still written.
        if (index > 0 && outcome.inputsFailed == index) {
            outcome.status = JoinOutcome::Status::NothingRead;
            return outcome;
        }
        // The joiner's last bytes go out before the sink commits.
        joinRun.finish();
        target.finish();
    } catch (const Cancelled&) {
        outcome.status = JoinOutcome::Status::Cancelled;
    } catch (const files::WriteError& error) {
        outcome.status = JoinOutcome::Status::WriteFailed;
        outcome.writeFailure = error;
    }
    return outcome;
}

}  // namespace brindlewick::join
