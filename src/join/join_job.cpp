#include "join/join_job.h"

#include <limits>
#include <memory>

#include "join/atomic_file_sink.h"
#include "join/background_sink.h"
#include "join/file_identity.h"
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

JoinOutcome JoinJob::run() {
    return run(std::numeric_limits<std::size_t>::max());
}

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
        if (output_.stream != nullptr) {
            if (const std::optional<RegularFile> file = RegularFileOf(output_.stream)) {
                joinRun.refuseInputsThatAre(file->identity);
            }
        }

        std::size_t index = 0;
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

        if (index > 0 && outcome.inputsFailed == index) {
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
