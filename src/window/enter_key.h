#pragma once

#include <QObject>

class QAbstractButton;

namespace brindlewick::window {

// Presses a button on Return or the keypad's Enter while it has the focus, as
// Windows users expect; outside a dialog Qt's buttons answer only to Space.
// It lives as the button's child and watches the button from construction.
class EnterPressesButton final : public QObject {
    Q_OBJECT
public:
    explicit EnterPressesButton(QAbstractButton* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace brindlewick::window
