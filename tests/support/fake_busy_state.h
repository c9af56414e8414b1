#pragma once

#include <optional>

#include "platform/busy_state.h"

namespace brindlewick::testing {

using platform::BusyScope;
using platform::BusyState;

// A busy state without a window, for parts tested on their own; setBusy holds
// or lets go one scope of the test's own.
class FakeBusyState final : public BusyState {
public:
    void setBusy(bool busy) {
        if (busy) {
            held_.emplace(*this);
        } else {
            held_.reset();
        }
    }

protected:
    void showBusy(bool /*busy*/) override {}

private:
    std::optional<BusyScope> held_;
};

}  // namespace brindlewick::testing
