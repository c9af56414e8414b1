#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "join/byte_sink.h"
#include "join/file_identity.h"
#include "join/join_mode.h"
#include "join/output_buffer.h"
#include "join/text_file.h"

namespace brindlewick::join {

// The reason given for an input that is the file the output goes into.
inline constexpr const char* kInputIsOutput = "input file is output file";

// One run: inputs joined one after the other into one output, each input as a
// text of its own, so groups restart with every input. Holds one chunk of
// input and a bounded output buffer, whatever the sizes.
class JoinRun {
public:
    // Called after every chunk with the number of input bytes read so far, and
    // with that number unchanged while an input has no data to give (see
    // kWaitingCallInterval); it may throw to stop the run.
    using ProgressCallback = std::function<void(std::uint64_t bytesRead)>;

    explicit JoinRun(ByteSink& output, ProgressCallback onProgress = {});

    // From now on an input that is this file fails as kInputIsOutput: for an
    // output that is a stream into a regular file, which reading would only
    // make longer, each read adding to what is still to read.
    void refuseInputsThatAre(const FileIdentity& outputFile) { outputFile_ = outputFile; }

    // Throw FileError when the input cannot be read (the run may go on with
    // the next input) and WriteError when the output cannot be written. A
    // failed input is taken back out of the output; where part of it has gone
    // out for good, InputCutShort is thrown instead, its reason saying how much.
    void joinFile(const std::filesystem::path& path, const JoinSettings& settings);
    void joinStream(std::FILE* stream, const std::filesystem::path& name,
                    const JoinSettings& settings);

    // Hands the buffered output to the sink; call once after the last input.
    void finish();

    // The size of the input being joined when it is a regular file, known
    // once it is open (so from its first progress call on), else nothing.
    std::optional<std::uint64_t> inputSize() const { return inputSize_; }

private:
    void join(const JoinSettings& settings,
              const std::function<void(const ChunkVisitor&)>& readChunks);
    // Throws FileError naming the input when it is the output's file.
    void refuseTheOutput(const std::optional<RegularFile>& input,
                         const std::filesystem::path& name) const;

    OutputBuffer buffer_;
    ProgressCallback onProgress_;
    std::uint64_t bytesRead_ = 0;
    std::optional<std::uint64_t> inputSize_;
    std::optional<FileIdentity> outputFile_;
    // One chunk of input, kept from one file to the next.
    std::unique_ptr<char[]> chunk_;
};

}  // namespace brindlewick::join
