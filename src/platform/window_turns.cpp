#include "platform/window_turns.h"

#include <utility>

namespace brindlewick::platform {

WindowTurns::WindowTurns(Desktop& desktop, std::function<bool()> windowClosing)
    : desktop_(desktop), windowClosing_(std::move(windowClosing)) {
    sinceTurn_.start();
}

bool WindowTurns::give() {
    desktop_.processEvents();
    sinceTurn_.restart();
    return !windowClosing();
}

bool WindowTurns::due() const {
    return sinceTurn_.elapsed() >= kTurnInterval.count();
}

bool WindowTurns::windowClosing() const {
    return windowClosing_ && windowClosing_();
}

}  // namespace brindlewick::platform
