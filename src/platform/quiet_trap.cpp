/*
 * Runs each step's action and turns any std::exception into false, reporting nothing.
 */
#include "platform/quiet_trap.h"

#include <exception>

namespace brindlewick::platform {

bool QuietTrap::step(int, const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace brindlewick::platform
