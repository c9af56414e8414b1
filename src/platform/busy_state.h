#pragma once

namespace brindlewick::platform {

class BusyScope;

// The window's sign that a long operation runs (the hourglass). Commands that
// remove or move entries check it and do nothing while it shows. Operations
// may overlap (a folder scan that ends during a join run), so the state is
// busy for as long as any of their scopes lives, not until the first one ends.
class BusyState {
public:
    virtual ~BusyState() = default;
    bool isBusy() const { return holders_ > 0; }

protected:
    // Shows or hides the sign: shown when the first scope starts or one is
    // renewed, hidden when the last one ends.
    virtual void showBusy(bool busy) = 0;

private:
    friend class BusyScope;
    int holders_ = 0;
};

// Holds the busy state for as long as it lives and lets it go on every way
// out: a return, an exception, or the window closing in a yield.
class BusyScope {
public:
    explicit BusyScope(BusyState& state) : state_(state) {
        if (state_.holders_++ == 0) {
            state_.showBusy(true);
        }
    }
    ~BusyScope() {
        if (--state_.holders_ == 0) {
            state_.showBusy(false);
        }
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

    // Shows the sign again, after something in a yield may have replaced it.
    void renew() { state_.showBusy(true); }

private:
    BusyState& state_;
};

}  // namespace brindlewick::platform
