#include "platform/application_title.h"

#include <QGuiApplication>

#include "platform/product.h"

namespace brindlewick::platform {

namespace {
constexpr qsizetype kMaximumTitleLength = 40;
}  // namespace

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

void SetApplicationTitle() {
    QGuiApplication::setApplicationDisplayName(ApplicationTitleFor(kProductName.toString()));
}

}  // namespace brindlewick::platform
