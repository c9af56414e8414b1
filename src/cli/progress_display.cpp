#include "cli/progress_display.h"

namespace brindlewick::cli {

namespace {
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);
constexpr double kMebibyte = 1024.0 * 1024.0;
}  // namespace

ProgressDisplay::ProgressDisplay(std::FILE* terminal, bool enabled, std::size_t fileCount)
    : terminal_(terminal), enabled_(enabled), fileCount_(fileCount) {}

ProgressDisplay::~ProgressDisplay() {
    clear();
}

void ProgressDisplay::startFile(std::size_t filesDone) {
    filesDone_ = filesDone;
    draw();
}

void ProgressDisplay::update(std::uint64_t bytesRead) {
    bytesRead_ = bytesRead;
    if (enabled_ && Clock::now() - lastDrawn_ >= kRedrawInterval) {
        draw();
    }
}

void ProgressDisplay::clear() {
    if (shown_) {
        std::fputs("\r\033[K", terminal_);
        std::fflush(terminal_);
        shown_ = false;
    }
}

void ProgressDisplay::draw() {
    if (!enabled_) {
        return;
    }
    lastDrawn_ = Clock::now();
    const double seconds = std::chrono::duration<double>(lastDrawn_ - started_).count();
    const double mebibytes = static_cast<double>(bytesRead_) / kMebibyte;
    std::fprintf(terminal_, "\r\033[K%zu/%zu files, %.1f MiB, %.1f MiB/s", filesDone_, fileCount_,
                 mebibytes, seconds > 0 ? mebibytes / seconds : 0.0);
    std::fflush(terminal_);
    shown_ = true;
}

}  // namespace brindlewick::cli
