#pragma once

#include <QString>

class QWidget;

namespace brindlewick::window {

// When "x/o.cjs" below the application folder is a normal file, the window
// and its frames, labels, check boxes and option buttons take the system's
// button-face colour, with its button text.
void ApplySkin(QWidget& window, const QString& applicationFolder);

}  // namespace brindlewick::window
