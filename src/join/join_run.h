#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "files/byte_sink.h"
#include "files/file_error.h"
#include "files/file_identity.h"
#include "files/text_file.h"
#include "join/item_joiner.h"
#include "join/join_mode.h"
#include "join/output_buffer.h"
#include "join/utf16.h"

namespace brindlewick::join {

// The reason given for an input that is the file the output goes into.
inline constexpr const char* kInputIsOutput = "input file is output file";

// One run: inputs joined one after the other into one output, each input as a
// text of its own, so groups restart with every input. What the item options
// remember (the item on the current line, the items seen) spans the run. Holds one chunk of
// input and a bounded output buffer, whatever the sizes.
class JoinRun {
public:
    // Called after every chunk with the number of input bytes read so far, and
    // with that number unchanged while an input has no data to give (see
    // kWaitingCallInterval); it may throw to stop the run.
    using ProgressCallback = std::function<void(std::uint64_t bytesRead)>;

    explicit JoinRun(files::ByteSink& output, ProgressCallback onProgress = {});

    // From now on an input that is this file fails as kInputIsOutput: for an
    // output that is a stream into a regular file, which reading would only
    // make longer, each read adding to what is still to read.
    void refuseInputsThatAre(const files::FileIdentity& outputFile) { outputFile_ = outputFile; }

    // From now on `onMark` hears of each input that starts with a UTF-16
    // byte-order mark, decoded or not, as soon as its first bytes are read.
    using Utf16Callback = std::function<void(const std::filesystem::path& name, Utf16Mark)>;
    void reportUtf16Marks(Utf16Callback onMark) { onUtf16Mark_ = std::move(onMark); }
    // Called when an input file opens as anything but a regular file (a FIFO,
    // a device), with which file it is, before it is read; it may throw to
    // stop the run.
    void whenOtherFileOpens(std::function<void(const files::FileIdentity&)> opened) {
        otherFileOpened_ = std::move(opened);
    }

    // Throw FileError when the input cannot be read (the run may go on with
    // the next input, after takeBack()) and WriteError when the output cannot
    // be written.
    void joinFile(const std::filesystem::path& path, const JoinSettings& settings);
    void joinStream(std::FILE* stream, const std::filesystem::path& name,
                    const JoinSettings& settings);

    // Takes what the input that failed with `error` had joined back out of
    // the output, so half an input never passes for a whole one. Where part
    // of it has gone out for good (a stream), gives the InputCutShort that
    // says how much instead. Throws WriteError when the output fails.
    std::optional<files::InputCutShort> takeBack(const files::FileError& error);

    // Hands the buffered output to the sink; call once after the last input.
    void finish();

    // The size of the input being joined when it is a regular file, known
    // once it is open (so from its first progress call on), else nothing.
    std::optional<std::uint64_t> inputSize() const { return inputSize_; }
    // The bytes read so far from the input being joined, or last joined.
    std::uint64_t inputBytesRead() const { return inputBytesRead_; }

private:
    // Before anything of a new input, even its refusal, so takeBack() finds its start.
    void startInput();
    void join(const JoinSettings& settings, const std::filesystem::path& name,
              const std::function<void(const files::ChunkVisitor&)>& readChunks);
    void writeHeader(const JoinSettings& settings, const std::filesystem::path& name);
    // Throws FileError naming the input when it is the output's file.
    void refuseTheOutput(const std::optional<files::RegularFile>& input,
                         const std::filesystem::path& name) const;

    OutputBuffer buffer_;
    ProgressCallback onProgress_;
    Utf16Callback onUtf16Mark_;
    std::uint64_t bytesRead_ = 0;
    std::uint64_t inputBytesRead_ = 0;
    std::uint64_t inputStart_ = 0;  // the output's size when the input began
    std::optional<std::uint64_t> inputSize_;
    std::optional<files::FileIdentity> outputFile_;
    // What the item options remember from one input to the next.
    ItemRun items_;
    // The output's current line has text on it, as it does not end in an LF.
    bool lineHoldsText_ = false;
    std::function<void(const files::FileIdentity&)> otherFileOpened_;
    // One chunk of input, kept from one file to the next.
    std::unique_ptr<char[]> chunk_;
};

}  // namespace brindlewick::join
