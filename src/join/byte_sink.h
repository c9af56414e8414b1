#pragma once

#include <string>
#include <string_view>

namespace brindlewick::join {

// Where joined bytes go: a file, standard output, or memory. A sink that is
// destroyed without finish() abandons its output: a file sink leaves the old
// file as it was.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    // Throws WriteError when the bytes cannot be taken.
    virtual void write(std::string_view bytes) = 0;
    // Ends the output: everything written reaches its place (a file is moved
    // into place, a stream is flushed). Call once, after the last write.
    // Throws WriteError when that fails; the output is then abandoned.
    virtual void finish() = 0;
};

class StringSink final : public ByteSink {
public:
    explicit StringSink(std::string& target) : target_(target) {}
    void write(std::string_view bytes) override { target_.append(bytes); }
    void finish() override {}

private:
    std::string& target_;
};

}  // namespace brindlewick::join
