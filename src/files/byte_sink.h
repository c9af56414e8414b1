#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace brindlewick::files {

// Where joined bytes go: a file, standard output, or memory. A sink that is
// destroyed without finish() abandons its output: a file sink leaves the old
// file as it was.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    // Throws WriteError when the bytes cannot be taken.
    virtual void write(std::string_view bytes) = 0;
    // The same as write() for the first `size` bytes of `block`, whose buffer
    // holds `capacity`. A sink that hands blocks on without copying (a
    // writer on a thread of its own) takes the block and gives back another
    // of at least `capacity` bytes for the caller to fill next; any other
    // writes the bytes and leaves the block with the caller.
    virtual void writeBlock(std::unique_ptr<char[]>& block, std::size_t size,
                            std::size_t /*capacity*/) {
        write(std::string_view(block.get(), size));
    }
    // Keeps only the first `size` bytes this sink has taken, so the next write
    // lands right after them; `size` is at most what it has taken. Gives false
    // when the bytes cannot be taken back (a stream or a device has passed them
    // on) and leaves everything as it was. Throws WriteError when it fails.
    virtual bool rollBack(std::uint64_t /*size*/) { return false; }
    // Ends the output: everything written reaches its place (a file is moved
    // into place, a stream is flushed). Call once, after the last write.
    // Throws WriteError when that fails; the output is then abandoned.
    virtual void finish() = 0;
};

class StringSink final : public ByteSink {
public:
    explicit StringSink(std::string& target) : target_(target), start_(target.size()) {}
    void write(std::string_view bytes) override { target_.append(bytes); }
    bool rollBack(std::uint64_t size) override {
        target_.resize(start_ + static_cast<std::size_t>(size));
        return true;
    }
    void finish() override {}

private:
    std::string& target_;
    std::size_t start_;  // what the string held before this sink
};

}  // namespace brindlewick::files
