#pragma once

#include <functional>

#include "platform/desktop.h"

namespace brindlewick::window {

// Returns r with 0 <= r < 1.
using RandomSource = std::function<double()>;
RandomSource SeededRandomSource(unsigned int seed);
// Seeded from the seconds since midnight.
RandomSource TimeOfDayRandomSource();

// Opens the home page through the desktop on one start in a hundred: when
// integer part of (r * 100) + 1 is 7.
void OpenHomePageOccasionally(platform::Desktop& desktop, const RandomSource& random);

}  // namespace brindlewick::window
