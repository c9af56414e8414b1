#pragma once

#include "platform/busy_state.h"

namespace brindlewick::platform {

// A busy state that is only a flag, for parts tested without the window.
class FakeBusyState final : public BusyState {
public:
    bool isBusy() const override { return busy_; }
    void setBusy(bool busy) override { busy_ = busy; }

private:
    bool busy_ = false;
};

}  // namespace brindlewick::platform
