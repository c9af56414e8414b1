#pragma once

#include <QString>

namespace brindlewick::platform {

// The product name cut at its last blank, again while longer than 40
// characters; a name without a blank is the title as it stands (at most 40).
QString ApplicationTitleFor(const QString& productName);
// Makes the product's title the caption of every dialog that gives none.
void SetApplicationTitle();

}  // namespace brindlewick::platform
