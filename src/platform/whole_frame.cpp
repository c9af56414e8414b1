/*
 * Lays a transparent child over a framed control and, only at a fractional device pixel ratio with
 * a nonzero frame width, paints a one-pixel band along its four edges in the colour the style uses
 * for that frame. An event filter on the frame re-fits and re-raises the layer on resize, show and
 * each new child, so it keeps the frame's size and stays above the frame's other children. The
 * frame is the layer's Qt parent and so owns it.
 */
#include "platform/whole_frame.h"

#include <QEvent>
#include <QFrame>
#include <QImage>
#include <QPainter>
#include <QStyleOptionFrame>
#include <cmath>

namespace brindlewick::platform {

namespace {

class FrameLayer : public QWidget {
public:
    explicit FrameLayer(QFrame& frame) : QWidget(&frame), frame_(frame) {
        // Clicks and focus pass to the control beneath, so the layer changes only what is drawn.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        frame.installEventFilter(this);
        follow();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A child added later is stacked above the layer, so ChildAdded raises the layer again.
        if (watched == &frame_ &&
            (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded ||
             event->type() == QEvent::Show)) {
            follow();
        }
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent* /*event*/) override {
        const qreal scale = devicePixelRatioF();
        // At 1.0 or 2.0 the floor equals the scale and nothing is drawn; at 1.5 the two differ and
        // the band is painted.
        if (scale == std::floor(scale) || frame_.frameWidth() == 0) {
            return;
        }
        // A band one logical pixel wide holds the centre of at least one
        // device pixel, wherever it starts, and the layer is painted last.
        QPainter painter(this);
        const QColor colour = StyleFrameColour();
        const int w = width();
        const int h = height();
        painter.fillRect(0, 0, w, 1, colour);
        painter.fillRect(0, h - 1, w, 1, colour);
        painter.fillRect(0, 0, 1, h, colour);
        painter.fillRect(w - 1, 0, 1, h, colour);
    }

private:
    // The colour the style draws this frame's edge in, read from the style
    // itself at scale 1.
    QColor StyleFrameColour() const {
        constexpr int kSample = 8;
        QImage sample(kSample, kSample, QImage::Format_ARGB32_Premultiplied);
        sample.fill(Qt::transparent);
        QPainter painter(&sample);
        QStyleOptionFrame option;
        option.initFrom(&frame_);
        option.rect = sample.rect();
        option.lineWidth = frame_.lineWidth();
        option.midLineWidth = frame_.midLineWidth();
        option.frameShape = frame_.frameShape();
        if (frame_.frameShadow() == QFrame::Sunken) {
            option.state |= QStyle::State_Sunken;
        } else if (frame_.frameShadow() == QFrame::Raised) {
            option.state |= QStyle::State_Raised;
        }
        frame_.style()->drawPrimitive(QStyle::PE_Frame, &option, &painter, &frame_);
        painter.end();
        // Column 0, row 4 lies on the middle of the left edge, away from the corners.
        return sample.pixelColor(0, kSample / 2);
    }

    void follow() {
        setGeometry(frame_.rect());
        raise();
    }

    QFrame& frame_;
};

}  // namespace

void KeepFrameWhole(QFrame& frame) {
    new FrameLayer(frame);
}

}  // namespace brindlewick::platform
