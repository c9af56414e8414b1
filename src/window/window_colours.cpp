#include "window/window_colours.h"

#include <QApplication>
#include <QEvent>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

namespace brindlewick::window {

using namespace Qt::StringLiterals;

namespace {

// The roles ForceWindowColours sets: what a child must take back to look like the system.
void SetWindowColours(QWidget& widget, const QColor& background, const QColor& text) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    widget.setPalette(palette);
}

// As its own, even where they equal what it would inherit, so a later change
// of the parent's colours does not reach it. Setting them is itself a palette
// change: once they are its own, nothing more is set.
void TakeSystemWindowColours(QWidget& widget) {
    const QPalette system = QApplication::palette(&widget);
    const QPalette own = widget.palette();
    const bool owned = own.isBrushSet(QPalette::Active, QPalette::Window) &&
                       own.isBrushSet(QPalette::Active, QPalette::WindowText);
    if (!owned || own.color(QPalette::Window) != system.color(QPalette::Window) ||
        own.color(QPalette::WindowText) != system.color(QPalette::WindowText)) {
        SetWindowColours(widget, system.color(QPalette::Window),
                         system.color(QPalette::WindowText));
    }
}

// Windows' native style draws some widgets (the menu bar among them) from the
// light system theme whatever the palette, in the palette's text colour: on a
// dark palette their words would vanish, light on light. There Fusion draws
// the widget, which paints with the palette; otherwise the application's style.
void DrawWithPaletteWhereThemeIsLight(QWidget& widget) {
    const QPalette system = QApplication::palette(&widget);
    const bool dark =
        system.color(QPalette::Window).lightness() < system.color(QPalette::WindowText).lightness();
    const bool lightTheme = QApplication::style()->name() == u"windowsvista";
    auto* own = widget.findChild<QStyle*>(QString(), Qt::FindDirectChildrenOnly);
    if (dark && lightTheme && own == nullptr) {
        own = QStyleFactory::create(u"Fusion"_s);
        own->setParent(&widget);
        widget.setStyle(own);
    } else if (!dark && own != nullptr) {
        widget.setStyle(nullptr);
        delete own;
    }
}

// Its own colours stop a widget from inheriting the system's new ones; the
// change reaches it as its parent's palette change.
class SystemColoursFollower : public QObject {
public:
    explicit SystemColoursFollower(QWidget& widget) : QObject(&widget), widget_(widget) {
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool paletteChanged = event->type() == QEvent::ApplicationPaletteChange ||
                                    event->type() == QEvent::PaletteChange;
        if (watched == &widget_ && paletteChanged) {
            TakeSystemWindowColours(widget_);
            DrawWithPaletteWhereThemeIsLight(widget_);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& widget_;
};

}  // namespace

void ForceWindowColours(QWidget& widget, const QColor& background, const QColor& text) {
    SetWindowColours(widget, background, text);
    widget.setAutoFillBackground(true);
}

void FollowSystemWindowColours(QWidget& widget) {
    TakeSystemWindowColours(widget);
    DrawWithPaletteWhereThemeIsLight(widget);
    new SystemColoursFollower(widget);
}

}  // namespace brindlewick::window
