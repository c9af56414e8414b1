#include "platform/engine_boundary.h"

#include <QDir>
#include <QStringList>

#include "join/count.h"
#include "platform/native_path.h"

namespace brindlewick::platform {

std::string SeparatorBytes(const QString& separator) {
    return separator.toStdString();
}

std::filesystem::path EnginePath(const QString& path) {
#ifdef _WIN32
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(NativePathBytes(path));
#endif
}

QString PathText(const std::filesystem::path& path) {
#ifdef _WIN32
    return QDir::toNativeSeparators(QString::fromStdWString(path.native()));
#else
    return PathFromNativeBytes(path.native());
#endif
}

std::optional<std::int32_t> CountOfText(const QString& text) {
    return join::ParseCount(text.toStdString());
}

QString EscapeErrorMessage(const join::EscapeError& error) {
    return QString::fromStdString(error.message());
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
