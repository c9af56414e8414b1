#pragma once

#include <functional>

#include "platform/desktop.h"
#include "platform/error_trap.h"

namespace brindlewick::platform {

// A trap that swallows failures without a word: for work that has no error
// reporting of its own, such as a drop.
class QuietTrap final : public ErrorTrap {
public:
    explicit QuietTrap(Desktop& desktop) : ErrorTrap(desktop, u"") {}
    bool step(int number, const std::function<void()>& action) override;
};

}  // namespace brindlewick::platform
