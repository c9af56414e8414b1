#include "join/text_file.h"

#include <cerrno>
#include <memory>
#include <vector>

#include "join/atomic_file_sink.h"
#include "join/file_error.h"
#include "join/open_file.h"

namespace brindlewick::join {

void ReadTextFileChunks(const std::filesystem::path& path, const ChunkVisitor& visit) {
    const FileHandle file = OpenFile(path, "rb");
    ReadTextStreamChunks(file.get(), path, visit);
}

void ReadTextStreamChunks(std::FILE* stream, const std::filesystem::path& name,
                          const ChunkVisitor& visit) {
    std::vector<char> chunk(kChunkSize);
    bool first = true;
    for (;;) {
        errno = 0;
        const std::size_t size = std::fread(chunk.data(), 1, chunk.size(), stream);
        if (std::ferror(stream)) {
            // A folder opens like a file and fails here, with EISDIR.
            throw FileError(name, errno != 0 ? errno : EIO);
        }
        if (size > 0 || first) {
            visit(std::string_view(chunk.data(), size));
        }
        first = false;
        if (size < chunk.size()) {
            return;
        }
    }
}

void WriteTextFile(std::string_view text, const std::filesystem::path& path) {
    AtomicFileSink file(path);
    file.write(text);
    file.finish();
}

}  // namespace brindlewick::join
