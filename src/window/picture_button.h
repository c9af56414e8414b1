#pragma once

#include <QIcon>
#include <QPushButton>

namespace brindlewick::window {

// A tall button that shows its picture above its caption, wrapping the caption
// when the button is narrower than the text.
class PictureButton : public QPushButton {
    Q_OBJECT
public:
    PictureButton(const QIcon& picture, const QString& caption, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Our own pictures for "Move Up" and "Move Down", drawn at run time at the
// size and device pixel ratio they are shown at.
QIcon ArrowPicture(Qt::ArrowType direction);

}  // namespace brindlewick::window
