#pragma once

#include <QCursor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "platform/busy_state.h"

namespace brindlewick::window {

// The window's one mouse pointer. The hourglass doubles as the sign that a long
// operation is running, so the two pointer rules never replace it.
class PointerState final : public platform::BusyState {
public:
    enum Value : int { Default = 0, Hourglass = 11, Custom = 99 };

    explicit PointerState(QWidget* window) : window_(window) {}

    Value value() const { return value_; }
    void setValue(Value value);

    // Over the window surface and its frames.
    void applyDefaultRule();
    // Over the buttons.
    void applyCustomRule();

    // Makes the file a cursor the custom pointer shows, with the hot spot a
    // cursor file names (other pictures point at their centre); false when it
    // does not load, and the custom pointer then keeps a pointing hand.
    bool loadHandCursor(const QString& path);

protected:
    // The hourglass, or back to the default pointer.
    void showBusy(bool busy) override { setValue(busy ? Hourglass : Default); }

private:
    QPointer<QWidget> window_;
    Value value_ = Default;
    QCursor hand_{Qt::PointingHandCursor};
};

}  // namespace brindlewick::window
