#pragma once

#include <cstdio>
#include <filesystem>
#include <string_view>

#include "files/byte_sink.h"

namespace brindlewick::files {

// Writes to an already open stream, such as standard output.
class StreamSink final : public ByteSink {
public:
    // `name` only names the stream in errors, such as "standard output".
    StreamSink(std::FILE* stream, std::filesystem::path name)
        : stream_(stream), name_(std::move(name)) {}

    // Throw WriteError naming the stream when it refuses the bytes.
    void write(std::string_view bytes) override;
    // Flushes the stream; it stays open, as it belongs to the caller.
    void finish() override;

private:
    std::FILE* stream_;
    std::filesystem::path name_;
};

}  // namespace brindlewick::files
