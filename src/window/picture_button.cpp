/*
 * Draws a push button with its picture centred above a word-wrapped caption, and supplies arrow
 * pictures painted as vectors. paintEvent lets the style draw only the button frame by clearing
 * the option's text and icon. It then sets the icon at the top of a margin-inset area and the
 * caption in the space below. The arrow engine fills a seven-point polygon scaled to a square of
 * the target's smaller side, mirrors it vertically for a down arrow, and paints it grey when
 * disabled.
 */
#include "window/picture_button.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>

namespace brindlewick::window {

PictureButton::PictureButton(const QIcon& picture, const QString& caption, QWidget* parent)
    : QPushButton(picture, caption, parent) {}

void PictureButton::paintEvent(QPaintEvent* /*event*/) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The frame comes from the style; picture and caption are laid out here.
    option.text.clear();
    // Without clearing text and icon, the style would draw them as well, beside each other, under
    // the picture and caption drawn below.
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButton, option);

    const int margin = style()->pixelMetric(QStyle::PM_ButtonMargin, &option, this);
    // The sides get half the margin and the top and bottom the full margin: with a margin of 6,
    // the inner area sits 3 px in from the left and right and 6 px in from the top and bottom.
    const QRect inner = rect().adjusted(margin / 2, margin, -margin / 2, -margin);
    const QSize picture = iconSize();
    // The picture is centred across the whole button width and placed at the top of the inner
    // area.
    const QRect pictureRect((width() - picture.width()) / 2, inner.top(), picture.width(),
                            picture.height());
    icon().paint(&painter, pictureRect, Qt::AlignCenter,
                 isEnabled() ? QIcon::Normal : QIcon::Disabled);
    // The caption takes the full inner width, from one pixel below the picture down to the inner
    // bottom, and wraps within it.
    const QRect textRect(inner.left(), pictureRect.bottom() + 1, inner.width(),
                         inner.bottom() - pictureRect.bottom());
    painter.drawItemText(textRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, palette(),
                         isEnabled(), text(), QPalette::ButtonText);
}

namespace {

// Drawn at whatever size and device pixel ratio it is painted at, so the
// arrows stay sharp on a screen scaled by 1.25, 1.5 or 2.
class ArrowEngine final : public QIconEngine {
public:
    explicit ArrowEngine(Qt::ArrowType direction) : direction_(direction) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State /*state*/) override {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(mode == QIcon::Disabled ? QColor(0xA0, 0xA0, 0xA0)
                                                  : QColor(0x2e, 0x6d, 0xb4));
        // For a 32 by 24 rect, s is 24 and the square is shifted 4 px to the right, which centres
        // it.
        const qreal s = std::min(rect.width(), rect.height());
        painter->translate(rect.x() + (rect.width() - s) / 2, rect.y() + (rect.height() - s) / 2);
        // An arrow pointing up; turned over for down.
        const QPolygonF arrow{{s / 2, s * 0.08},    {s * 0.92, s * 0.5},  {s * 0.66, s * 0.5},
                              {s * 0.66, s * 0.92}, {s * 0.34, s * 0.92}, {s * 0.34, s * 0.5},
                              {s * 0.08, s * 0.5}};
        if (direction_ == Qt::DownArrow) {
            // Translating by s and then scaling y by -1 maps y to s - y, so the tip at 0.08 s
            // lands at 0.92 s and the arrow points down.
            painter->translate(0, s);
            painter->scale(1, -1);
        }
        painter->drawPolygon(arrow);
        painter->restore();
    }

    // QIcon may copy its engine, so the clone needs only the direction to draw the same arrow.
    QIconEngine* clone() const override { return new ArrowEngine(direction_); }

private:
    Qt::ArrowType direction_;
};

}  // namespace

QIcon ArrowPicture(Qt::ArrowType direction) {
    return QIcon(new ArrowEngine(direction));
}

}  // namespace brindlewick::window
