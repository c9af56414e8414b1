#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>

namespace brindlewick::cli {

// One self-rewriting status line on a terminal: files done (of how many, when
// that is known), bytes read, rate.
// Redrawn a few times a second at most, however many files or pieces pass, so
// it costs nothing measurable.
class ProgressDisplay {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr auto kRedrawInterval = std::chrono::milliseconds(100);

    // `fileCount` is nothing when the number of files is not known in advance
    // (they come from lists read during the run). `now` tells the time; tests
    // pass a clock of their own.
    ProgressDisplay(std::FILE* terminal, bool enabled, std::optional<std::size_t> fileCount,
                    std::function<Clock::time_point()> now = Clock::now);
    ~ProgressDisplay();
    ProgressDisplay(const ProgressDisplay&) = delete;
    ProgressDisplay& operator=(const ProgressDisplay&) = delete;

    void startFile(std::size_t filesDone);
    void update(std::uint64_t bytesRead);
    // Erases the line, so that a message can be printed in its place.
    void clear();

private:
    void drawWhenDue();

    std::FILE* terminal_;
    bool enabled_;
    std::optional<std::size_t> fileCount_;
    std::function<Clock::time_point()> now_;
    std::size_t filesDone_ = 0;
    std::uint64_t bytesRead_ = 0;
    Clock::time_point started_;
    Clock::time_point lastDrawn_{};
    bool drawnOnce_ = false;
    bool shown_ = false;
};

}  // namespace brindlewick::cli
