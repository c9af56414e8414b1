#pragma once

#include <QRect>
#include <QSize>

class QPaintDevice;

namespace brindlewick::window {

// The window's layout is designed in twips (1/1440 inch); this turns it into
// pixels at a device's logical DPI.
class Twips {
public:
    Twips(qreal logicalDpiX, qreal logicalDpiY) : dpiX_(logicalDpiX), dpiY_(logicalDpiY) {}
    explicit Twips(const QPaintDevice& device);

    int x(int twips) const { return ToPixels(twips, dpiX_); }
    int y(int twips) const { return ToPixels(twips, dpiY_); }
    QSize size(int width, int height) const { return {x(width), y(height)}; }
    QRect rect(int left, int top, int width, int height) const {
        return {x(left), y(top), x(width), y(height)};
    }
    QRect rect(const QRect& twips) const {
        return rect(twips.x(), twips.y(), twips.width(), twips.height());
    }

    static int ToPixels(int twips, qreal logicalDpi);

private:
    qreal dpiX_;
    qreal dpiY_;
};

}  // namespace brindlewick::window
