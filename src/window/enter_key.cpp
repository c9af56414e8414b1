/*
 * Lets Return or the keypad's Enter click a focused button, watching it through an event filter
 * that is owned by the button itself.
 */
#include "window/enter_key.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace brindlewick::window {

// The button as parent ties the filter's lifetime to the button and is what eventFilter casts
// parent() back to.
EnterPressesButton::EnterPressesButton(QAbstractButton* button) : QObject(button) {
    button->installEventFilter(this);
}

bool EnterPressesButton::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QObject::eventFilter(watched, event);
    }
    const auto* key = static_cast<const QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Keypad Enter carries KeypadModifier, so that bit is masked out; any other modifier, such as
    // Ctrl+Enter, goes to the button unchanged.
    if (!enter || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return QObject::eventFilter(watched, event);
    }
    // One press per keystroke: holding the key down does not repeat the command.
    if (!key->isAutoRepeat()) {
        static_cast<QAbstractButton*>(parent())->click();
    }
    // Auto-repeat presses are consumed too, so the button never sees them either.
    return true;
}

}  // namespace brindlewick::window
