#pragma once

#include <QString>

namespace brindlewick::platform {

// The product name cut at its last blank, again while longer than 40
// characters; a name without a blank is the title as it stands (at most 40).
QString ApplicationTitleFor(const QString& productName);

// The caption of every dialog that gives none: the product's title until set
// otherwise. It is ours alone, not Qt's application display name, which Qt
// would append to the title of every window ("Application Error — ...").
QString ApplicationTitle();
// Makes the product's title that caption.
void SetApplicationTitle();
void SetApplicationTitle(const QString& title);

}  // namespace brindlewick::platform
