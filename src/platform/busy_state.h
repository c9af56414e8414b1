#pragma once

namespace brindlewick::platform {

// The window's sign that a long operation runs (the hourglass). Commands that
// remove or move entries check it and do nothing while it shows.
class BusyState {
public:
    virtual ~BusyState() = default;
    virtual bool isBusy() const = 0;
    virtual void setBusy(bool busy) = 0;
};

// Shows the busy state for as long as it lives and restores the normal state
// on every way out: a return, an exception, or the window closing in a yield.
class BusyScope {
public:
    explicit BusyScope(BusyState& state) : state_(state) { state_.setBusy(true); }
    ~BusyScope() { state_.setBusy(false); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

    // Shows it again, after something in a yield may have replaced it.
    void renew() { state_.setBusy(true); }

private:
    BusyState& state_;
};

}  // namespace brindlewick::platform
