/*
 * Keeps the caption for dialogs in one function-local static, filled from the product name on
 * first use and replaced by either SetApplicationTitle.
 */
#include "platform/application_title.h"

#include "platform/product.h"

namespace brindlewick::platform {

namespace {

constexpr qsizetype kMaximumTitleLength = 40;

QString& StoredTitle() {
    static QString title = ApplicationTitleFor(kProductName.toString());
    return title;
}

}  // namespace

// The do-while always cuts at least once when there is a blank, however short the name is:
// "Brindlewick Text Joiner" becomes "Brindlewick Text".
QString ApplicationTitleFor(const QString& productName) {
    QString title = productName;
    do {
        const qsizetype lastBlank = title.lastIndexOf(u' ');
        if (lastBlank < 0) {
            return title.left(kMaximumTitleLength);
        }
        title.truncate(lastBlank);
    } while (title.size() > kMaximumTitleLength);
    return title;
}

QString ApplicationTitle() {
    return StoredTitle();
}

void SetApplicationTitle() {
    SetApplicationTitle(ApplicationTitleFor(kProductName.toString()));
}

void SetApplicationTitle(const QString& title) {
    StoredTitle() = title;
}

}  // namespace brindlewick::platform
