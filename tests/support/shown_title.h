#pragma once

#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>
#include <QWidget>
#include <QWindow>

namespace brindlewick::testing {

// A window's title as a desktop window system shows it. Qt's desktop platforms
// append the application display name, once one has been set, to every title
// that does not already end with it; the offscreen platform of Qt 6.4 leaves
// that suffix out of the QWindow, so it is added here by the same rule.
inline QString ShownTitle(const QWidget& widget) {
    const QString title = widget.windowHandle() ? widget.windowHandle()->title() : QString();
    const QString displayName = QGuiApplication::applicationDisplayName();
    // Unset, the display name reads as the application name and adds nothing.
    if (displayName == QCoreApplication::applicationName() || title.endsWith(displayName)) {
        return title;
    }
    return title.isEmpty() ? displayName : QString(title + u" \u2014 " + displayName);
}

}  // namespace brindlewick::testing
