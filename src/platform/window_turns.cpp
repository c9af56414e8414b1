/*
 * Gives the window an event turn on request and times turns with one timer that each give()
 * restarts, so due() measures from the last turn or else from construction.
 */
#include "platform/window_turns.h"

#include <utility>

namespace brindlewick::platform {

WindowTurns::WindowTurns(Desktop& desktop, std::function<bool()> windowClosing,
                         std::chrono::milliseconds interval)
    : desktop_(desktop), windowClosing_(std::move(windowClosing)), interval_(interval) {
    sinceTurn_.start();
}

bool WindowTurns::give() {
    desktop_.processEvents();
    sinceTurn_.restart();
    return !windowClosing();
}

bool WindowTurns::due() const {
    // elapsed() counts milliseconds, the same unit as the interval's count.
    return sinceTurn_.elapsed() >= interval_.count();
}

bool WindowTurns::windowClosing() const {
    return windowClosing_ && windowClosing_();
}

}  // namespace brindlewick::platform
