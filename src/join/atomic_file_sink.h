#pragma once

#include <filesystem>
#include <string_view>

#include "join/byte_sink.h"
#include "join/open_file.h"

namespace brindlewick::join {

// Writes into a temporary file beside the target and moves it into place only
// on finish(), so the target is always either the old file or the whole new
// one, whatever happens in between. An uncommitted temporary file is removed.
class AtomicFileSink final : public ByteSink {
public:
    // Throws WriteError naming the target when it cannot be written: its folder
    // is missing or closed, it is a folder, or it is a read-only file.
    explicit AtomicFileSink(std::filesystem::path target);
    ~AtomicFileSink() override;
    AtomicFileSink(const AtomicFileSink&) = delete;
    AtomicFileSink& operator=(const AtomicFileSink&) = delete;

    void write(std::string_view bytes) override;
    // Closes the temporary file and renames it over the target.
    void finish() override;

private:
    void discard() noexcept;

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    FileHandle file_;
};

}  // namespace brindlewick::join
