#pragma once

#include <QColor>

class QWidget;

namespace brindlewick::window {

// A background the window forces comes with the text colour drawn on it, so
// frame captions stay readable under any system palette.
void ForceWindowColours(QWidget& widget, const QColor& background, const QColor& text);

// A child of a window with forced colours that keeps the system's window
// colours instead, also after the system's palette changes; where the style
// would draw it from a light native theme under a dark palette, it is drawn
// with the palette instead.
void FollowSystemWindowColours(QWidget& widget);

}  // namespace brindlewick::window
