#include "window/pointer_state.h"

#include <QFile>
#include <QPixmap>
#include <QtEndian>
#include <optional>

namespace brindlewick::window {

namespace {

// The hot spot of a Windows cursor file's first picture, which is the one Qt
// loads. Qt's reader drops it: a cursor's directory entry keeps it where an
// icon's keeps planes and bit count. Nothing for any other file.
std::optional<QPoint> CursorFileHotSpot(const QString& path) {
    constexpr qsizetype kDirectorySize = 6;
    constexpr qsizetype kEntrySize = 16;
    constexpr quint16 kCursorType = 2;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray head = file.read(kDirectorySize + kEntrySize);
    if (head.size() < kDirectorySize + kEntrySize) {
        return std::nullopt;
    }
    const auto field = [&head](qsizetype offset) {
        return qFromLittleEndian<quint16>(head.constData() + offset);
    };
    if (field(0) != 0 || field(2) != kCursorType || field(4) == 0) {
        return std::nullopt;
    }
    return QPoint(field(kDirectorySize + 4), field(kDirectorySize + 6));
}

}  // namespace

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
    if (value_ != Hourglass) {
        setValue(Default);
    }
}

void PointerState::applyCustomRule() {
    if (value_ != Hourglass) {
        setValue(Custom);
    }
}

bool PointerState::loadHandCursor(const QString& path) {
    const QPixmap image(path);
    if (image.isNull()) {
        return false;
    }
    // A hot spot outside the picture points nowhere; Qt's centre stands then.
    const std::optional<QPoint> hotSpot = CursorFileHotSpot(path);
    hand_ = hotSpot && image.rect().contains(*hotSpot) ? QCursor(image, hotSpot->x(), hotSpot->y())
                                                       : QCursor(image);
    return true;
}

}  // namespace brindlewick::window
