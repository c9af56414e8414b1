/*
 * Converts twips, 1440 per inch, to pixels at a device's logical DPI, rounded to the nearest
 * pixel.
 */
#include "window/twips.h"

#include <QPaintDevice>
#include <QtMath>

namespace brindlewick::window {

Twips::Twips(const QPaintDevice& device) : Twips(device.logicalDpiX(), device.logicalDpiY()) {}

int Twips::ToPixels(int twips, qreal logicalDpi) {
    return qRound(twips * logicalDpi / 1440.0);
}

}  // namespace brindlewick::window
