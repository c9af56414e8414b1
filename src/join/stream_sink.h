#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "join/byte_sink.h"

namespace brindlewick::join {

// Writes to an already open stream, such as standard output.
class StreamSink final : public ByteSink {
public:
    StreamSink(std::FILE* stream, std::string name) : stream_(stream), name_(std::move(name)) {}

    // Throw WriteError naming the stream when it refuses the bytes.
    void write(std::string_view bytes) override;
    void flush();

private:
    std::FILE* stream_;
    std::string name_;
};

}  // namespace brindlewick::join
