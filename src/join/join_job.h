#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "files/byte_sink.h"
#include "files/file_error.h"
#include "files/file_identity.h"
#include "join/join_mode.h"
#include "join/utf16.h"

namespace brindlewick::join {

// Where a run reads one input from: a file, or an open stream such as
// standard input (then `stream` is set and `path` only names it in messages).
struct JoinInput {
    std::filesystem::path path;
    std::FILE* stream = nullptr;
};

// Where a run writes: a file, replaced only when the run succeeds, an open
// stream such as standard output (then `stream` is set, `path` only names it
// in messages, and the stream is flushed but not closed), or a sink of the
// caller's (then `sink` is set and `path` is not used). A file or a stream is
// written on a thread of its own; the caller's sink is written in the thread
// that runs the job, so what it throws reaches the caller of run().
struct JoinOutput {
    std::filesystem::path path;
    std::FILE* stream = nullptr;
    files::ByteSink* sink = nullptr;
};

// One input's turn: what to read and how to join it.
struct JoinTurn {
    JoinInput input;
    JoinSettings settings;
};

// beginInput's answer when there is no input left: the run ends there.
struct NoMoreInputs {};

// What beginInput answers: the input to read next with its settings, nothing
// (std::nullopt) to cancel the run, or NoMoreInputs.
using NextInput = std::variant<std::optional<JoinTurn>, NoMoreInputs>;

// How far the current input has got.
struct JoinProgress {
    std::size_t inputIndex = 0;
    std::uint64_t inputBytesRead = 0;
    // The input's size when it is a regular file, else nothing.
    std::optional<std::uint64_t> inputSize;
    std::uint64_t totalBytesRead = 0;
};

struct JoinOutcome {
    enum class Status {
        Written,      // the output holds the joined text of every readable input
        WriteFailed,  // `writeFailure` says why; no partial output is left
        Cancelled,    // a callback stopped the run; no partial output is left
        NothingRead,  // every input failed; an existing output is left as it was
    };
    Status status = Status::Written;
    std::size_t inputsJoined = 0;
    std::size_t inputsFailed = 0;
    // Of the failed inputs, those whose first part could not be taken back
    // out of a stream output (see InputCutShort).
    std::size_t inputsCutShort = 0;
    // The bytes read from the inputs that were joined; a failed input's do not count.
    std::uint64_t inputBytesJoined = 0;
    std::optional<files::WriteError> writeFailure;
};

// The one run over many inputs that the window and the command line share.
// It owns the order of the work, the output and its background writer, the
// rule that an unreadable input is reported and contributes nothing while a
// write failure ends the run without partial output, and the final commit.
class JoinJob {
public:
    struct Callbacks {
        // Required. Called before input `index` is read (index counts from
        // 0). Gives the input and its settings, nothing to cancel the run, or
        // NoMoreInputs after the last one.
        std::function<NextInput(std::size_t index)> beginInput;
        // Optional. Called after every piece of input read (at most 64 KiB,
        // an empty input gives one empty piece), and while an input has no
        // data to give (a FIFO whose writer has not written yet) at least
        // every kWaitingCallInterval, with the counts unchanged. Returning
        // false cancels the run at once.
        std::function<bool(const JoinProgress&)> progress;
        // Optional. Input `index` could not be read; the run goes on. A failed
        // input adds nothing: what was joined of it is taken back out of the
        // output. Only a stream output that has passed part of it on keeps
        // that part; the error is then an InputCutShort, saying so.
        std::function<void(std::size_t index, const files::FileError&)> inputFailed;
        // Optional. Input `index` (named `path`) starts with a UTF-16
        // byte-order mark: called once its first bytes are read, before the
        // rest. It is decoded when its settings' convertUtf16 is on, else
        // joined as bytes. (Initialised, so callers that list the callbacks
        // in order may leave it out.)
        std::function<void(std::size_t index, const std::filesystem::path& path, Utf16Mark mark)>
            utf16Input = {};
        // Optional. Input `index`, given by its path, opened as anything but a
        // regular file (a FIFO, a device, a socket): which file it is, before
        // anything of it is read. Returning false cancels the run at once.
        std::function<bool(std::size_t index, const files::FileIdentity& file)> otherFileOpened =
            {};
    };

    JoinJob(JoinOutput output, Callbacks callbacks);

    // Joins inputs 0 .. inputCount-1 in order, or fewer when beginInput says
    // there are no more. Errors are given through the callbacks and the
    // outcome; nothing is thrown for a failed input or output. The output is
    // opened before the first input is read; an exception from a callback or
    // from the caller's sink (other than WriteError), or
    // std::invalid_argument for a counting mode with count 0 or for item
    // options in mode 2, reaches the caller with the output abandoned as on
    // a cancel. A stream output into a
    // regular file refuses an input that is that file (kInputIsOutput).
    JoinOutcome run(std::size_t inputCount);
    // The same for inputs whose number is not known in advance: until
    // beginInput answers NoMoreInputs.
    JoinOutcome run();

private:
    JoinOutput output_;
    Callbacks callbacks_;
};

}  // namespace brindlewick::join
