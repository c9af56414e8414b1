#include "platform/system_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/application_error.h"

namespace brindlewick::platform {

using namespace Qt::StringLiterals;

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
    return native.endsWith(QDir::separator()) ? native : native + QDir::separator();
}

}  // namespace brindlewick::platform
