/*
 * Buffers appended bytes and hands them to the sink in blocks, counting what went on so that a
 * roll back can stay within the buffer or reach into the sink.
 */
#include "join/output_buffer.h"

namespace brindlewick::join {

OutputBuffer::OutputBuffer(files::ByteSink& sink, std::size_t capacity)
    : sink_(sink), buffer_(std::make_unique_for_overwrite<char[]>(capacity)), capacity_(capacity) {}

void OutputBuffer::flush() {
    if (used_ > 0) {
        // Read before writeBlock, which may swap another block in as the buffer.
        lastHandedOn_ = buffer_[used_ - 1];
        sink_.writeBlock(buffer_, used_, capacity_);
        handedOn_ += used_;
        used_ = 0;
    }
}

void OutputBuffer::appendLarge(std::string_view bytes) {
    flush();
    // A piece at least as big as the whole buffer skips it.
    if (bytes.size() >= capacity_) {
        sink_.write(bytes);
        handedOn_ += bytes.size();
        lastHandedOn_ = bytes.back();
    } else {
        std::memcpy(buffer_.get(), bytes.data(), bytes.size());
        used_ = bytes.size();
    }
}

bool OutputBuffer::rollBack(std::uint64_t size) {
    // The target is still in the buffer: e.g. with 100 bytes handed on, rolling back to 130 leaves
    // used_ at 30.
    if (size >= handedOn_) {
        used_ = static_cast<std::size_t>(size - handedOn_);
        return true;
    }
    if (!sink_.rollBack(size)) {
        return false;
    }
    handedOn_ = size;
    used_ = 0;
    lastHandedOn_.reset();
    return true;
}

void OutputBuffer::makeRoom(std::size_t size) {
    flush();
    // Only a separator longer than the whole buffer gets here; grow once for it.
    if (size > capacity_) {
        buffer_ = std::make_unique_for_overwrite<char[]>(size);
        capacity_ = size;
    }
}

}  // namespace brindlewick::join
