// Run once for each scale the screen may have (QT_SCALE_FACTOR, see CMakeLists.txt).
#include <QAbstractButton>
#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QtTest>
#include <cmath>

#include "window/picture_button.h"
#include "window_fixture.h"

using namespace Qt::StringLiterals;
using namespace brindlewick::window;

namespace {

bool Differs(const QColor& a, const QColor& b) {
    const QColor x = a.toRgb();
    const QColor y = b.toRgb();
    return std::abs(x.red() - y.red()) + std::abs(x.green() - y.green()) +
               std::abs(x.blue() - y.blue()) >
           24;
}

// How much of one edge of a control is drawn: the share of the points along
// it (corners left out) where a pixel within one device pixel of the edge,
// inside the control, differs from both the surface around the control and
// the control's inside.
double DrawnShare(const QImage& image, const QRect& device, Qt::Edge edge, const QColor& outside,
                  const QColor& inside) {
    const bool across = edge == Qt::TopEdge || edge == Qt::BottomEdge;
    const int from = (across ? device.left() : device.top()) + 4;
    const int to = (across ? device.right() : device.bottom()) - 4;
    int drawn = 0;
    for (int along = from; along <= to; ++along) {
        bool found = false;
        for (int depth = 0; depth <= 1 && !found; ++depth) {
            QPoint at;
            switch (edge) {
                case Qt::TopEdge:
                    at = {along, device.top() + depth};
                    break;
                case Qt::BottomEdge:
                    at = {along, device.bottom() - depth};
                    break;
                case Qt::LeftEdge:
                    at = {device.left() + depth, along};
                    break;
                case Qt::RightEdge:
                    at = {device.right() - depth, along};
                    break;
            }
            const QColor pixel = image.pixelColor(at);
            found = Differs(pixel, outside) && Differs(pixel, inside);
        }
        drawn += found ? 1 : 0;
    }
    return double(drawn) / double(to - from + 1);
}

}  // namespace

class HighDpiTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qInfo() << "scale" << WindowFixture().form.devicePixelRatioF(); }

    // Every frame of the windows whole, on all four sides.
    void framesStayWhole_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("inPreview");
        QTest::newRow("file list") << u"ListView1"_s << false;
        QTest::newRow("progress bar") << u"ProgressBar1"_s << false;
        QTest::newRow("separator") << u"Text1"_s << false;
        QTest::newRow("results folder") << u"Text2"_s << false;
        QTest::newRow("add files") << u"PushButton1"_s << false;
        QTest::newRow("move up") << u"PushButton4"_s << false;
        QTest::newRow("preview pane") << u"PreviewPane"_s << true;
    }
    void framesStayWhole() {
        QFETCH(QString, control);
        QFETCH(bool, inPreview);
        WindowFixture window;
        window.form.Form_Load();
        window.form.fileList().append(QStringList{u"a.txt"_s});
        window.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window.form));
        QWidget* top = &window.form;
        if (inPreview) {
            window.form.showPreview();
            top = window.form.preview();
            QVERIFY(QTest::qWaitForWindowExposed(top));
        }
        auto* widget = top->findChild<QWidget*>(control);
        QVERIFY(widget);
        const QImage image = top->grab().toImage();
        const qreal scale = image.devicePixelRatio();
        const QRect logical(widget->mapTo(top, QPoint()), widget->size());
        const QRect device(
            QPoint(int(std::ceil(logical.left() * scale)), int(std::ceil(logical.top() * scale))),
            QPoint(int(std::floor((logical.right() + 1) * scale)) - 1,
                   int(std::floor((logical.bottom() + 1) * scale)) - 1));
        const QColor outside = image.pixelColor(device.left() - 2, device.center().y());
        const QColor inside = image.pixelColor(device.left() + int(4 * scale), device.center().y());
        for (const Qt::Edge edge : {Qt::TopEdge, Qt::RightEdge, Qt::BottomEdge, Qt::LeftEdge}) {
            const double share = DrawnShare(image, device, edge, outside, inside);
            QVERIFY2(
                share > 0.9,
                qPrintable(u"edge %1 drawn along %2 of its length"_s.arg(int(edge)).arg(share)));
        }
    }

    // The pictures are drawn for the screen's pixels, not scaled up from fewer.
    void arrowsAreDrawnAtTheDevicePixelRatio() {
        const QIcon arrow = ArrowPicture(Qt::UpArrow);
        const QPixmap picture = arrow.pixmap(QSize(28, 28), 2.0);
        QCOMPARE(picture.devicePixelRatio(), 2.0);
        QCOMPARE(picture.size(), QSize(56, 56));
        // Drawn at 56 pixels, an edge is one pixel of blend; scaled up from 28 it would be two.
        const QImage image = picture.toImage();
        int blended = 0;
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = image.pixelColor(x, 40).alpha();
            blended += alpha > 0 && alpha < 255 ? 1 : 0;
        }
        QVERIFY2(blended <= 2, qPrintable(QString::number(blended)));
    }
};

QTEST_MAIN(HighDpiTest)
#include "high_dpi_test.moc"
