#pragma once

#include <QList>

#include "platform/error_trap.h"

namespace brindlewick::testing {

using platform::Desktop;
using platform::ErrorTrap;

// A trap that records the numbers of the steps a procedure takes and can
// pretend that one step failed without reporting it.
class RecordingTrap final : public ErrorTrap {
public:
    explicit RecordingTrap(Desktop& desktop) : ErrorTrap(desktop, u"in test ") {}

    bool step(int number, const std::function<void()>& action) override {
        ran << number;
        if (number == skipped) {
            return false;
        }
        return ErrorTrap::step(number, action);
    }

    QList<int> ran;
    int skipped = 0;
};

}  // namespace brindlewick::testing
