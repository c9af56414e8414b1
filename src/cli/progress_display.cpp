/*
 * Keeps the latest count of files done and bytes read, and redraws the status line from them at
 * most once per kRedrawInterval. startFile and update only store a value and ask for a draw. clear
 * erases a shown line, and the destructor calls it. A disabled display never writes anything.
 */
#include "cli/progress_display.h"

#include <utility>

namespace brindlewick::cli {

namespace {
constexpr double kMebibyte = 1024.0 * 1024.0;
}  // namespace

ProgressDisplay::ProgressDisplay(std::FILE* terminal, bool enabled,
                                 std::optional<std::size_t> fileCount,
                                 std::function<Clock::time_point()> now)
    : terminal_(terminal),
      enabled_(enabled),
      fileCount_(fileCount),
      now_(std::move(now)),
      started_(now_()) {}

ProgressDisplay::~ProgressDisplay() {
    clear();
}

void ProgressDisplay::startFile(std::size_t filesDone) {
    filesDone_ = filesDone;
    drawWhenDue();
}

void ProgressDisplay::update(std::uint64_t bytesRead) {
    bytesRead_ = bytesRead;
    drawWhenDue();
}

void ProgressDisplay::clear() {
    if (shown_) {
        // A carriage return, then the escape that erases to the end of the line.
        std::fputs("\r\033[K", terminal_);
        std::fflush(terminal_);
        shown_ = false;
    }
}

void ProgressDisplay::drawWhenDue() {
    if (!enabled_) {
        return;
    }
    const Clock::time_point now = now_();
    // The first draw always happens. A value stored within 100 ms of the last draw shows only at a
    // later call.
    if (drawnOnce_ && now - lastDrawn_ < kRedrawInterval) {
        return;
    }
    drawnOnce_ = true;
    lastDrawn_ = now;
    const double seconds = std::chrono::duration<double>(now - started_).count();
    const double mebibytes = static_cast<double>(bytesRead_) / kMebibyte;
    std::fprintf(terminal_, "\r\033[K%zu", filesDone_);
    if (fileCount_) {
        std::fprintf(terminal_, "/%zu", *fileCount_);
    }
    std::fprintf(terminal_, " files, %.1f MiB, %.1f MiB/s", mebibytes,
                 seconds > 0 ? mebibytes / seconds : 0.0);
    std::fflush(terminal_);
    shown_ = true;
}

}  // namespace brindlewick::cli
