#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace brindlewick::cli {

// One self-rewriting status line on a terminal: files done, bytes read, rate.
// Redrawn a few times a second at most, so it costs nothing measurable.
class ProgressDisplay {
public:
    ProgressDisplay(std::FILE* terminal, bool enabled, std::size_t fileCount);
    ~ProgressDisplay();
    ProgressDisplay(const ProgressDisplay&) = delete;
    ProgressDisplay& operator=(const ProgressDisplay&) = delete;

    void startFile(std::size_t filesDone);
    void update(std::uint64_t bytesRead);
    // Erases the line, so that a message can be printed in its place.
    void clear();

private:
    using Clock = std::chrono::steady_clock;
    void draw();

    std::FILE* terminal_;
    bool enabled_;
    std::size_t fileCount_;
    std::size_t filesDone_ = 0;
    std::uint64_t bytesRead_ = 0;
    Clock::time_point started_ = Clock::now();
    Clock::time_point lastDrawn_{};
    bool shown_ = false;
};

}  // namespace brindlewick::cli
