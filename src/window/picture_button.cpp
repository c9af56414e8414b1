#include "window/picture_button.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace brindlewick::window {

PictureButton::PictureButton(const QIcon& picture, const QString& caption, QWidget* parent)
    : QPushButton(picture, caption, parent) {}

void PictureButton::paintEvent(QPaintEvent* /*event*/) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The frame comes from the style; picture and caption are laid out here.
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButton, option);

    const int margin = style()->pixelMetric(QStyle::PM_ButtonMargin, &option, this);
    const QRect inner = rect().adjusted(margin / 2, margin, -margin / 2, -margin);
    const QSize picture = iconSize();
    const QRect pictureRect((width() - picture.width()) / 2, inner.top(), picture.width(),
                            picture.height());
    icon().paint(&painter, pictureRect, Qt::AlignCenter,
                 isEnabled() ? QIcon::Normal : QIcon::Disabled);
    const QRect textRect(inner.left(), pictureRect.bottom() + 1, inner.width(),
                         inner.bottom() - pictureRect.bottom());
    painter.drawItemText(textRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, palette(),
                         isEnabled(), text(), QPalette::ButtonText);
}

QIcon ArrowPicture(Qt::ArrowType direction, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2e, 0x6d, 0xb4));
    const qreal s = size;
    // An arrow pointing up; turned over for down.
    QPolygonF arrow{{s / 2, s * 0.08},    {s * 0.92, s * 0.5},  {s * 0.66, s * 0.5},
                    {s * 0.66, s * 0.92}, {s * 0.34, s * 0.92}, {s * 0.34, s * 0.5},
                    {s * 0.08, s * 0.5}};
    if (direction == Qt::DownArrow) {
        painter.translate(0, s);
        painter.scale(1, -1);
    }
    painter.drawPolygon(arrow);
    painter.end();
    return QIcon(pixmap);
}

}  // namespace brindlewick::window
