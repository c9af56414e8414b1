/*
 * Decides at random whether a start opens the home page. A Mersenne Twister engine yields
 * fractions below 1, optionally seeded from the seconds since midnight, and the opener maps each
 * fraction to a draw from 1 to 100.
 */
#include "window/home_page.h"

#include <QTime>
#include <QUrl>
#include <cmath>
#include <memory>
#include <random>

#include "platform/product.h"

namespace brindlewick::window {

namespace {
constexpr int kHomePageDraw = 7;
}  // namespace

RandomSource SeededRandomSource(unsigned int seed) {
    auto engine = std::make_shared<std::mt19937>(seed);
    // Dividing by 2^32 keeps r below 1, which a floating-point distribution does not promise.
    return [engine] { return static_cast<double>((*engine)()) / 4294967296.0; };
}

RandomSource TimeOfDayRandomSource() {
    return SeededRandomSource(
        static_cast<unsigned int>(QTime::currentTime().msecsSinceStartOfDay() / 1000));
}

void OpenHomePageOccasionally(platform::Desktop& desktop, const RandomSource& random) {
    // For r = 0.0612, floor(6.12) + 1 gives 7, which opens the page; because r stays below 1, the
    // draw never passes 100.
    const int draw = static_cast<int>(std::floor(random() * 100.0)) + 1;
    if (draw == kHomePageDraw) {
        desktop.openAddress(QUrl(platform::kHomePage.toString()));
    }
}

}  // namespace brindlewick::window
