#include "window/skin.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QRadioButton>

namespace brindlewick::window {

using namespace Qt::StringLiterals;

namespace {

void PaintBackground(QWidget& widget, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, colour);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

bool TakesWindowColour(const QWidget* widget) {
    return qobject_cast<const QGroupBox*>(widget) || qobject_cast<const QLabel*>(widget) ||
           qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget);
}

}  // namespace

void ApplySkin(QWidget& window, const QString& applicationFolder) {
    const QFileInfo skin(applicationFolder + u"/x/o.cjs"_s);
    if (!skin.isFile() || skin.isHidden()) {
        return;
    }
    const QColor buttonFace = QGuiApplication::palette().color(QPalette::Button);
    PaintBackground(window, buttonFace);
    const QList<QWidget*> children = window.findChildren<QWidget*>();
    for (QWidget* child : children) {
        if (TakesWindowColour(child)) {
            PaintBackground(*child, buttonFace);
        }
    }
}

}  // namespace brindlewick::window
