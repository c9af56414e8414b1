#pragma once

#include <QElapsedTimer>
#include <chrono>
#include <functional>

#include "platform/desktop.h"

namespace brindlewick::platform {

// Long enough that the turns cost nothing measurable, short enough that the
// window never seems to hang: with the step that passes it (a folder read,
// a piece joined, the rows found meanwhile laid out) the longest wait between
// two turns stays under 50 ms. Also how often a preview pass reports progress.
inline constexpr std::chrono::milliseconds kTurnInterval{40};

// Lets long work on the window's thread give the window its turns (through
// the Desktop, so tests count them), paced by kTurnInterval where the work
// asks, and says when the window is closing so the work can stop.
class WindowTurns {
public:
    // `windowClosing` may be empty: then the window never closes. A shorter
    // interval (0: every turn is due) lets tests act between any two steps.
    WindowTurns(Desktop& desktop, std::function<bool()> windowClosing,
                std::chrono::milliseconds interval = kTurnInterval);

    // Lets the window handle its events once; false once it is closing.
    bool give();
    // True when the interval has passed since the last turn.
    bool due() const;
    bool windowClosing() const;

private:
    Desktop& desktop_;
    std::function<bool()> windowClosing_;
    std::chrono::milliseconds interval_;
    QElapsedTimer sinceTurn_;
};

}  // namespace brindlewick::platform
