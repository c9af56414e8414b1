/*
 * Draws the program's icon at 16, 32 and 64 pixels into one QIcon, each size painted from the same
 * shapes.
 */
#include "window/program_icon.h"

#include <QPainter>
#include <QPixmap>

namespace brindlewick::window {

QIcon ProgramIcon() {
    QIcon icon;
    for (const int size : {16, 32, 64}) {
        QPixmap picture(size, size);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        // All coordinates below are in a 16-unit square: at 64 pixels the factor is 4.0, so the
        // 15-unit rounded square covers 60 pixels.
        painter.scale(size / 16.0, size / 16.0);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x2e, 0x6d, 0xb4));
        painter.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
        painter.setBrush(Qt::white);
        for (const qreal top : {3.0, 6.0, 9.0}) {
            painter.drawRect(QRectF(2.5, top, 5, 1.5));
        }
        painter.drawRect(QRectF(9, 6, 5, 1.5));
        painter.drawPolygon(QPolygonF({{7.5, 3}, {9.5, 6.75}, {7.5, 10.5}}));
        icon.addPixmap(picture);
    }
    return icon;
}

}  // namespace brindlewick::window
