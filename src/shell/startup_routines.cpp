/*
 * Gives start-up the small routines it needs: path and folder lookups, an optional repainting of
 * the window in the button-face colour, a title shortened from the product name, and a seeded
 * random source. OpenHomePageOccasionally uses that source to draw a number from 1 to 100 and
 * opens the home page only when the draw equals kHomePageDraw. Passing a SeededRandomSource makes
 * the draw repeatable.
 */
#include "shell/startup_routines.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTime>
#include <cmath>
#include <memory>
#include <random>

#include "shell/application_error.h"
#include "shell/product.h"

namespace brindlewick::shell {

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype kMaximumTitleLength = 40;
constexpr int kHomePageDraw = 7;

// Auto-fill is needed for the Window colour to be painted; without it the widget stays transparent
// and shows its parent instead.
void PaintBackground(QWidget& widget, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, colour);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

// Only these kinds take the window colour; buttons, edits, lists and the progress bar keep their
// own palettes.
bool TakesWindowColour(const QWidget* widget) {
    return qobject_cast<const QGroupBox*>(widget) || qobject_cast<const QLabel*>(widget) ||
           qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget);
}

}  // namespace

bool PathExists(const QString& path) {
    return !path.isEmpty() && QFileInfo::exists(path);
}

QString ApplicationFolder() {
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
}

QString DesktopFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (folder.isEmpty()) {
        throw ApplicationError(u"The desktop folder could not be determined."_s,
                               kInvalidArgumentCode);
    }
    const QString native = QDir::toNativeSeparators(folder);
    // A separator is added only when it is missing, so the result ends in exactly one.
    return native.endsWith(QDir::separator()) ? native : native + QDir::separator();
}

void ApplySkin(QWidget& window, const QString& applicationFolder) {
    const QFileInfo skin(applicationFolder + u"/x/o.cjs"_s);
    // A missing, hidden or non-regular file leaves the window's colours as they are.
    if (!skin.isFile() || skin.isHidden()) {
        return;
    }
    const QColor buttonFace = QGuiApplication::palette().color(QPalette::Button);
    PaintBackground(window, buttonFace);
    // findChildren searches all descendants, so controls inside frames are reached as well.
    const QList<QWidget*> children = window.findChildren<QWidget*>();
    for (QWidget* child : children) {
        if (TakesWindowColour(child)) {
            PaintBackground(*child, buttonFace);
        }
    }
}

QString ApplicationTitleFor(const QString& productName) {
    QString title = productName;
    // At least one cut always happens, even when the name already fits: "Text File Joiner" becomes
    // "Text File". A longer name loses one word per pass until it is 40 characters or fewer.
    do {
        const qsizetype lastBlank = title.lastIndexOf(u' ');
        if (lastBlank < 0) {
            // When no blank is left, the words left over are kept and cut to 40 characters; a name
            // with no blank at all comes back whole when it is 40 or shorter.
            return title.left(kMaximumTitleLength);
        }
        title.truncate(lastBlank);
    } while (title.size() > kMaximumTitleLength);
    return title;
}

void SetApplicationTitle() {
    QGuiApplication::setApplicationDisplayName(ApplicationTitleFor(kProductName.toString()));
}

RandomSource SeededRandomSource(unsigned int seed) {
    // The engine is held by shared_ptr, so copies of the returned function advance one shared
    // sequence instead of each repeating it.
    auto engine = std::make_shared<std::mt19937>(seed);
    // Dividing by 2^32 keeps r below 1, which a floating-point distribution does not promise.
    return [engine] { return static_cast<double>((*engine)()) / 4294967296.0; };
}

RandomSource TimeOfDayRandomSource() {
    // Seconds since midnight run from 0 to 86399, so two starts within the same second draw the
    // same number.
    return SeededRandomSource(
        static_cast<unsigned int>(QTime::currentTime().msecsSinceStartOfDay() / 1000));
}

void OpenHomePageOccasionally(Desktop& desktop, const RandomSource& random) {
    // With r below 1, floor(r * 100) is between 0 and 99, so draw is between 1 and 100; r = 0.0612
    // gives floor(6.12) = 6 and a draw of 7, which opens the page.
    const int draw = static_cast<int>(std::floor(random() * 100.0)) + 1;
    if (draw == kHomePageDraw) {
        desktop.openAddress(QUrl(kHomePage.toString()));
    }
}

}  // namespace brindlewick::shell
