#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QtTest>
#include <cmath>

#include "window/skin.h"
#include "window_fixture.h"

using namespace Qt::StringLiterals;
using namespace brindlewick::window;

namespace {

// Relative luminance and contrast ratio as the WCAG define them.
double Luminance(const QColor& colour) {
    const auto channel = [](float value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) +
           0.0722 * channel(rgb.blueF());
}

double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The strongest contrast any drawn pixel of the area has against its background.
double DrawnContrast(const QImage& image, const QRect& area, const QColor& background) {
    double best = 1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            best = std::max(best, Contrast(image.pixelColor(x, y), background));
        }
    }
    return best;
}

// What a dark desktop theme hands out: light text on dark surfaces.
QPalette DarkPalette() {
    QPalette dark;
    const QColor surface(49, 54, 59);
    const QColor text(239, 240, 241);
    dark.setColor(QPalette::Window, surface);
    dark.setColor(QPalette::WindowText, text);
    dark.setColor(QPalette::Base, QColor(35, 38, 41));
    dark.setColor(QPalette::AlternateBase, surface);
    dark.setColor(QPalette::Text, text);
    dark.setColor(QPalette::Button, surface);
    dark.setColor(QPalette::ButtonText, text);
    dark.setColor(QPalette::Highlight, QColor(61, 174, 233));
    dark.setColor(QPalette::HighlightedText, QColor(252, 252, 252));
    dark.setColor(QPalette::ToolTipBase, surface);
    dark.setColor(QPalette::ToolTipText, text);
    return dark;
}

constexpr double kReadable = 4.5;

}  // namespace

class WindowColoursTest : public QObject {
    Q_OBJECT
private slots:
    void init() { system_ = QApplication::palette(); }
    void cleanup() { QApplication::setPalette(system_); }

    // The frame captions on the window's forced background, and the menu bar
    // on the system's, are readable whatever the system's palette.
    void captionsAndMenusAreReadable_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("darkAfterStart");
        QTest::addColumn<bool>("skin");
        QTest::newRow("light") << false << false << false;
        QTest::newRow("dark") << true << false << false;
        QTest::newRow("turns dark while open") << true << true << false;
        QTest::newRow("light, skin") << false << false << true;
        QTest::newRow("dark, skin") << true << false << true;
    }
    void captionsAndMenusAreReadable() {
        QFETCH(bool, dark);
        QFETCH(bool, darkAfterStart);
        QFETCH(bool, skin);
        if (dark && !darkAfterStart) {
            QApplication::setPalette(DarkPalette());
        }
        WindowFixture window;
        if (skin) {
            QVERIFY(QDir(window.folder.path()).mkpath(u"x"_s));
            QFile skinFile(window.folder.filePath(u"x/o.cjs"_s));
            QVERIFY(skinFile.open(QIODevice::WriteOnly));
        }
        window.form.Form_Load();
        if (darkAfterStart) {
            QApplication::setPalette(DarkPalette());
        }
        window.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window.form));

        const QList<QGroupBox*> frames = window.form.findChildren<QGroupBox*>();
        QCOMPARE(frames.size(), 3);
        for (QGroupBox* frame : frames) {
            const QPalette colours = frame->palette();
            const QColor background = colours.color(QPalette::Window);
            QVERIFY2(Contrast(background, colours.color(QPalette::WindowText)) >= kReadable,
                     qPrintable(frame->objectName()));
            // What is drawn: the caption's strip against the frame's background above its line.
            const QImage image = frame->grab().toImage();
            const int captionHeight = frame->fontMetrics().height();
            QCOMPARE(image.pixelColor(image.width() * 3 / 4, 1), background);
            const double drawn =
                DrawnContrast(image, QRect(0, 0, image.width() / 2, captionHeight), background);
            QVERIFY2(drawn >= kReadable,
                     qPrintable(u"%1: %2"_s.arg(frame->objectName()).arg(drawn)));
        }

        auto* menuBar = window.form.findChild<QMenuBar*>(u"MenuBar"_s);
        const QPalette system = QApplication::palette(menuBar);
        QCOMPARE(menuBar->palette().color(QPalette::Window), system.color(QPalette::Window));
        QCOMPARE(menuBar->palette().color(QPalette::WindowText),
                 system.color(QPalette::WindowText));
        const QImage bar = menuBar->grab().toImage();
        const QColor barBackground = bar.pixelColor(bar.width() - 3, bar.height() / 2);
        // Windows' own style draws a light palette's bar from the native theme;
        // a dark palette's bar is drawn with the palette on every system.
        const bool nativeBar = !dark && QApplication::style()->name() == u"windowsvista"_s;
        if (!nativeBar) {
            QCOMPARE(barBackground, system.color(QPalette::Window));
        }
        const double titles = DrawnContrast(bar, bar.rect(), barBackground);
        QVERIFY2(titles >= kReadable, qPrintable(QString::number(titles)));
    }

    // The text boxes draw what they hold, readable on their own background.
    void textBoxesShowTheirText_data() {
        QTest::addColumn<QString>("box");
        QTest::newRow("separator") << u"Text1"_s;
        QTest::newRow("results folder") << u"Text2"_s;
    }
    void textBoxesShowTheirText() {
        QFETCH(QString, box);
        WindowFixture window;
        window.form.Form_Load();
        auto* edit = window.form.findChild<QLineEdit*>(box);
        QVERIFY(edit);
        edit->setText(u"C:\\Users\\Ann\\Desktop\\"_s);
        // QLineEdit centres the text's bounding box; where the system's font
        // reports glyph bounds several times the font's height, as Wine's do,
        // that puts the text out of the box on every program.
        const QFontMetrics metrics = edit->fontMetrics();
        if (metrics.boundingRect(edit->text()).height() > 2 * metrics.height()) {
            QSKIP(
                "the system's font reports glyph bounds far taller than the font (Wine), so "
                "QLineEdit draws any text above its box");
        }
        window.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window.form));
        const QImage image = edit->grab().toImage();
        const QColor background = image.pixelColor(image.width() - 6, image.height() / 2);
        const double drawn =
            DrawnContrast(image, image.rect().adjusted(4, 4, -image.width() / 2, -4), background);
        QVERIFY2(drawn >= kReadable, qPrintable(QString::number(drawn)));
    }

private:
    QPalette system_;
};

QTEST_MAIN(WindowColoursTest)
#include "window_colours_test.moc"
