#include "join/join_run.h"

#include <string>

#include "join/file_error.h"
#include "join/text_joiner.h"
#include "join/utf8_path.h"

namespace brindlewick::join {

JoinRun::JoinRun(ByteSink& output, ProgressCallback onProgress)
    : buffer_(output),
      onProgress_(std::move(onProgress)),
      chunk_(std::make_unique_for_overwrite<char[]>(kChunkSize)) {}

void JoinRun::joinFile(const std::filesystem::path& path, const JoinSettings& settings) {
    inputSize_.reset();
    ReadCallbacks callbacks;
    callbacks.opened = [&](const std::optional<RegularFile>& regular) {
        refuseTheOutput(regular, path);
        inputSize_ = regular ? std::optional<std::uint64_t>(regular->size) : std::nullopt;
    };
    callbacks.waiting = [this] {
        if (onProgress_) {
            onProgress_(bytesRead_);
        }
    };
    join(settings, [&](const ChunkVisitor& visit) {
        ReadTextFileChunks(path, std::span<char>(chunk_.get(), kChunkSize), callbacks, visit);
    });
}

void JoinRun::joinStream(std::FILE* stream, const std::filesystem::path& name,
                         const JoinSettings& settings) {
    inputSize_.reset();
    if (outputFile_) {
        refuseTheOutput(RegularFileOf(stream), name);
    }
    join(settings, [&](const ChunkVisitor& visit) { ReadTextStreamChunks(stream, name, visit); });
}

void JoinRun::refuseTheOutput(const std::optional<RegularFile>& input,
                              const std::filesystem::path& name) const {
    if (outputFile_ && input && input->identity == *outputFile_) {
        throw FileError(name, kInputIsOutput);
    }
}

void JoinRun::finish() {
    buffer_.flush();
}

void JoinRun::join(const JoinSettings& settings,
                   const std::function<void(const ChunkVisitor&)>& readChunks) {
    const std::uint64_t start = buffer_.size();
    std::uint64_t inputBytesRead = 0;
    TextJoiner joiner(settings, buffer_);
    try {
        readChunks([&](std::string_view chunk) {
            joiner.feed(chunk);
            inputBytesRead += chunk.size();
            bytesRead_ += chunk.size();
            if (onProgress_) {
                onProgress_(bytesRead_);
            }
        });
    } catch (const WriteError&) {
        throw;
    } catch (const FileError& error) {
        // Half an input would pass for a whole one, so it goes, where it can.
        if (buffer_.rollBack(start)) {
            throw;
        }
        throw InputCutShort(PathFromUtf8(error.path()),
                            error.reason() + " (cut short: the joined text of its first " +
                                std::to_string(inputBytesRead) + " bytes was already written)",
                            error.errorNumber());
    }
    joiner.finish();
}

}  // namespace brindlewick::join
