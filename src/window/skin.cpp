/*
 * Recolours a window to the system's button colours only when a marker file exists. The window
 * itself and any descendant that is a group box, label, check box or radio button are recoloured,
 * and other controls keep their own colours.
 */
#include "window/skin.h"
#include "window/window_colours.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QRadioButton>

namespace brindlewick::window {

using namespace Qt::StringLiterals;

namespace {

bool TakesWindowColour(const QWidget* widget) {
    return qobject_cast<const QGroupBox*>(widget) || qobject_cast<const QLabel*>(widget) ||
           qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget);
}

}  // namespace

void ApplySkin(QWidget& window, const QString& applicationFolder) {
    const QFileInfo skin(applicationFolder + u"/x/o.cjs"_s);
    // A missing path, a folder or a hidden file leaves every colour as it was.
    if (!skin.isFile() || skin.isHidden()) {
        return;
    }
    const QPalette system = QGuiApplication::palette();
    const QColor buttonFace = system.color(QPalette::Button);
    const QColor buttonText = system.color(QPalette::ButtonText);
    ForceWindowColours(window, buttonFace, buttonText);
    // findChildren searches recursively by default, so widgets nested inside frames are reached
    // too.
    const QList<QWidget*> children = window.findChildren<QWidget*>();
    for (QWidget* child : children) {
        if (TakesWindowColour(child)) {
            ForceWindowColours(*child, buttonFace, buttonText);
        }
    }
}

}  // namespace brindlewick::window
