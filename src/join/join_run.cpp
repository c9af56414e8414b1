#include "join/join_run.h"

#include "join/text_joiner.h"

namespace brindlewick::join {

JoinRun::JoinRun(ByteSink& output, ProgressCallback onProgress)
    : buffer_(output), onProgress_(std::move(onProgress)) {}

void JoinRun::joinFile(const std::filesystem::path& path, const JoinSettings& settings) {
    join(settings, [&](const ChunkVisitor& visit) { ReadTextFileChunks(path, visit); });
}

void JoinRun::joinStream(std::FILE* stream, const std::filesystem::path& name,
                         const JoinSettings& settings) {
    join(settings, [&](const ChunkVisitor& visit) { ReadTextStreamChunks(stream, name, visit); });
}

void JoinRun::finish() {
    buffer_.flush();
}

void JoinRun::join(const JoinSettings& settings,
                   const std::function<void(const ChunkVisitor&)>& readChunks) {
    TextJoiner joiner(settings, buffer_);
    readChunks([&](std::string_view chunk) {
        joiner.feed(chunk);
        bytesRead_ += chunk.size();
        if (onProgress_) {
            onProgress_(bytesRead_);
        }
    });
    joiner.finish();
}

}  // namespace brindlewick::join
