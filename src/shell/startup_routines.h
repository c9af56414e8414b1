#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "shell/desktop.h"

namespace brindlewick::shell {

// True for an existing file or folder; never fails.
bool PathExists(const QString& path);

// The folder that holds the program, in native form, without a trailing separator.
QString ApplicationFolder();

// The user's desktop folder with exactly one separator appended. Throws
// ApplicationError when the desktop folder cannot be determined.
QString DesktopFolder();

// When "x/o.cjs" below the application folder is a normal file, the window
// and its frames, labels, check boxes and option buttons take the system's
// button-face colour.
void ApplySkin(QWidget& window, const QString& applicationFolder);

// The product name cut at its last blank, again while longer than 40
// characters; a name without a blank is the title as it stands (at most 40).
QString ApplicationTitleFor(const QString& productName);
// Makes the product's title the caption of every dialog that gives none.
void SetApplicationTitle();

// Returns r with 0 <= r < 1.
using RandomSource = std::function<double()>;
RandomSource SeededRandomSource(unsigned int seed);
// Seeded from the seconds since midnight.
RandomSource TimeOfDayRandomSource();

// Opens the home page through the desktop on one start in a hundred: when
// integer part of (r * 100) + 1 is 7.
void OpenHomePageOccasionally(Desktop& desktop, const RandomSource& random);

}  // namespace brindlewick::shell
