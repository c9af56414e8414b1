#include "window/pointer_state.h"

#include <QPixmap>

namespace brindlewick::window {

void PointerState::setValue(Value value) {
    value_ = value;
    if (!window_) {
        return;
    }
    switch (value_) {
        case Default:
            window_->unsetCursor();
            break;
        case Hourglass:
            window_->setCursor(Qt::WaitCursor);
            break;
        case Custom:
            window_->setCursor(hand_);
            break;
    }
}

void PointerState::applyDefaultRule() {
    if (!isBusy()) {
        setValue(Default);
    }
}

void PointerState::applyCustomRule() {
    if (!isBusy()) {
        setValue(Custom);
    }
}

bool PointerState::loadHandCursor(const QString& path) {
    const QPixmap image(path);
    if (image.isNull()) {
        return false;
    }
    hand_ = QCursor(image);
    return true;
}

}  // namespace brindlewick::window
