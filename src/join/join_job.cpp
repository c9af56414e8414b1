#include "join/join_job.h"

#include <memory>

#include "join/atomic_file_sink.h"
#include "join/background_sink.h"
#include "join/join_run.h"
#include "join/stream_sink.h"

namespace brindlewick::join {

namespace {

// Thrown through the reading loop when a callback asks to stop; never leaves run().
struct Cancelled {};

// Throws WriteError when the output cannot be opened.
std::unique_ptr<ByteSink> OpenOutput(const JoinOutput& output) {
    if (output.stream != nullptr) {
        return std::make_unique<StreamSink>(output.stream, output.path);
    }
    return std::make_unique<AtomicFileSink>(output.path);
}

}  // namespace

JoinJob::JoinJob(JoinOutput output, Callbacks callbacks)
    : output_(std::move(output)), callbacks_(std::move(callbacks)) {}

JoinOutcome JoinJob::run(std::size_t inputCount) {
    JoinOutcome outcome;
    std::unique_ptr<ByteSink> target;
    try {
        target = OpenOutput(output_);
    } catch (const WriteError& error) {
        outcome.status = JoinOutcome::Status::WriteFailed;
        outcome.writeFailure = error;
        return outcome;
    }

    try {
        // Leaving this block without finish() abandons the output: the writer
        // goes first, then the target, which removes its temporary file.
        BackgroundSink writer(*target);
        JoinProgress progress;
        std::uint64_t readBeforeInput = 0;
        JoinRun joinRun(writer, [&](std::uint64_t totalBytesRead) {
            progress.totalBytesRead = totalBytesRead;
            progress.inputBytesRead = totalBytesRead - readBeforeInput;
            progress.inputSize = joinRun.inputSize();
            if (callbacks_.progress && !callbacks_.progress(progress)) {
                throw Cancelled{};
            }
        });

        for (std::size_t index = 0; index < inputCount; ++index) {
            const std::optional<JoinTurn> turn = callbacks_.beginInput(index);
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
            } catch (const WriteError&) {
                throw;
            } catch (const FileError& error) {
                ++outcome.inputsFailed;
                if (dynamic_cast<const InputCutShort*>(&error) != nullptr) {
                    ++outcome.inputsCutShort;
                }
                if (callbacks_.inputFailed) {
                    callbacks_.inputFailed(error);
                }
            }
        }

        if (inputCount > 0 && outcome.inputsFailed == inputCount) {
            outcome.status = JoinOutcome::Status::NothingRead;
            return outcome;
        }
        joinRun.finish();
        writer.finish();
    } catch (const Cancelled&) {
        outcome.status = JoinOutcome::Status::Cancelled;
    } catch (const WriteError& error) {
        outcome.status = JoinOutcome::Status::WriteFailed;
        outcome.writeFailure = error;
    }
    return outcome;
}

}  // namespace brindlewick::join
