#include "join/join_run.h"

#include <string>

#include "files/file_error.h"
#include "files/utf8_path.h"
#include "join/text_joiner.h"

namespace brindlewick::join {

JoinRun::JoinRun(files::ByteSink& output, ProgressCallback onProgress)
    : buffer_(output),
      onProgress_(std::move(onProgress)),
      chunk_(std::make_unique_for_overwrite<char[]>(files::kChunkSize)) {}

void JoinRun::joinFile(const std::filesystem::path& path, const JoinSettings& settings) {
    startInput();
    files::ReadCallbacks callbacks;
    callbacks.opened = [&](const std::optional<files::RegularFile>& regular) {
        refuseTheOutput(regular, path);
        inputSize_ = regular ? std::optional<std::uint64_t>(regular->size) : std::nullopt;
    };
    callbacks.openedOther = otherFileOpened_;
    callbacks.waiting = [this] {
        if (onProgress_) {
            onProgress_(bytesRead_);
        }
    };
    join(settings, [&](const files::ChunkVisitor& visit) {
        files::ReadTextFileChunks(path, std::span<char>(chunk_.get(), files::kChunkSize), callbacks,
                                  visit);
    });
}

void JoinRun::joinStream(std::FILE* stream, const std::filesystem::path& name,
                         const JoinSettings& settings) {
    startInput();
    if (outputFile_) {
        refuseTheOutput(files::RegularFileOf(stream), name);
    }
    join(settings, [&](const files::ChunkVisitor& visit) {
        files::ReadTextStreamChunks(stream, name, visit);
    });
}

void JoinRun::startInput() {
    inputSize_.reset();
    inputStart_ = buffer_.size();
    inputBytesRead_ = 0;
}

void JoinRun::refuseTheOutput(const std::optional<files::RegularFile>& input,
                              const std::filesystem::path& name) const {
    if (outputFile_ && input && input->identity == *outputFile_) {
        throw files::FileError(name, kInputIsOutput);
    }
}

void JoinRun::finish() {
    buffer_.flush();
}

void JoinRun::join(const JoinSettings& settings,
                   const std::function<void(const files::ChunkVisitor&)>& readChunks) {
    TextJoiner joiner(settings, buffer_);
    readChunks([&](std::string_view chunk) {
        joiner.feed(chunk);
        inputBytesRead_ += chunk.size();
        bytesRead_ += chunk.size();
        if (onProgress_) {
            onProgress_(bytesRead_);
        }
    });
    joiner.finish();
}

std::optional<files::InputCutShort> JoinRun::takeBack(const files::FileError& error) {
    if (buffer_.rollBack(inputStart_)) {
        return std::nullopt;
    }
    return files::InputCutShort(files::PathFromUtf8(error.path()),
                                error.reason() + " (cut short: the joined text of its first " +
                                    std::to_string(inputBytesRead_) + " bytes was already written)",
                                error.errorNumber());
}

}  // namespace brindlewick::join
