#include "platform/engine_boundary.h"

#include <QDir>
#include <QStringList>

#include "join/utf8_path.h"

namespace brindlewick::platform {

std::string SeparatorBytes(const QString& separator) {
    return separator.toStdString();
}

std::filesystem::path EnginePath(const QString& path) {
    return join::PathFromUtf8(path.toStdString());
}

QString DisplayPath(const std::filesystem::path& path) {
    return QDir::toNativeSeparators(QString::fromStdString(join::Utf8FromPath(path)));
}

std::optional<join::JoinMode> JoinModeAtIndex(int index) {
    return join::JoinModeAt(index);
}

QStringList JoinModeCaptions() {
    QStringList captions;
    for (const join::JoinModeInfo& mode : join::kJoinModes) {
        captions << QString::fromUtf8(mode.caption.data(), qsizetype(mode.caption.size()));
    }
    return captions;
}

}  // namespace brindlewick::platform
