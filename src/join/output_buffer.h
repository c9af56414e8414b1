#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

#include "files/byte_sink.h"

namespace brindlewick::join {

// A fixed-size buffer in front of a sink, so the joiner can emit many small
// pieces cheaply while the memory it holds stays bounded. A full buffer goes
// to the sink as a block (ByteSink::writeBlock), so a sink that hands blocks
// on takes it whole, not copied, and its idle block becomes the buffer.
class OutputBuffer {
public:
    static constexpr std::size_t kDefaultCapacity = std::size_t{1} << 20;

    explicit OutputBuffer(files::ByteSink& sink, std::size_t capacity = kDefaultCapacity);
    OutputBuffer(const OutputBuffer&) = delete;
    OutputBuffer& operator=(const OutputBuffer&) = delete;

    void append(std::string_view bytes) {
        if (bytes.size() <= capacity_ - used_) {
            std::memcpy(buffer_.get() + used_, bytes.data(), bytes.size());
            used_ += bytes.size();
        } else {
            appendLarge(bytes);
        }
    }

    // Room for at least `size` bytes, written through the returned pointer and
    // handed back with commit(end).
    char* reserve(std::size_t size) {
        if (size > capacity_ - used_) {
            makeRoom(size);
        }
        return buffer_.get() + used_;
    }
    void commit(const char* end) { used_ = static_cast<std::size_t>(end - buffer_.get()); }

    void flush();

    // Every byte appended so far, handed on or not: a point to roll back to.
    std::uint64_t size() const { return handedOn_ + used_; }
    // Drops what was appended after `size` (a value size() gave): from the
    // buffer, and from the sink when some of it was handed on already. Gives
    // false when the sink cannot take its part back; nothing is dropped then.
    bool rollBack(std::uint64_t size);

    // The last byte appended and not taken back; nothing when there is none,
    // or when a roll back into the sink has made it unknown until more comes.
    std::optional<char> lastByte() const {
        if (used_ > 0) {
            return buffer_[used_ - 1];
        }
        return lastHandedOn_;
    }

private:
    void appendLarge(std::string_view bytes);
    void makeRoom(std::size_t size);

    files::ByteSink& sink_;
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_;
    std::size_t used_ = 0;
    std::uint64_t handedOn_ = 0;  // bytes given to the sink
    std::optional<char> lastHandedOn_;
};

}  // namespace brindlewick::join
