#include "platform/system_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <filesystem>
#include <system_error>

#include "platform/application_error.h"
#include "platform/engine_boundary.h"
#ifdef _WIN32
#include "platform/windows_shell.h"
#endif

namespace brindlewick::platform {

using namespace Qt::StringLiterals;

bool PathExists(const QString& path) {
    std::error_code error;
    return !path.isEmpty() && std::filesystem::exists(EnginePath(path), error);
}

QString ApplicationFolder() {
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
}

QString ApplicationDataFolder(const QString& executableFolder) {
    const QDir folder(executableFolder);
    // Files beside the program win, so a portable copy can sit next to an
    // installed one.
    for (const QString& name : {u"Samples"_s, u"HAND-M.CUR"_s, u"drag.ico"_s, u"x/o.cjs"_s}) {
        if (QFileInfo::exists(folder.filePath(name))) {
            return QDir::toNativeSeparators(executableFolder);
        }
    }
    // Matches the install rules in the top-level CMakeLists.txt.
    const QString installed = QDir::cleanPath(folder.filePath(u"../share/brindlewick"_s));
    if (QFileInfo(installed).isDir()) {
        return QDir::toNativeSeparators(installed);
    }
    return QDir::toNativeSeparators(executableFolder);
}

QString ApplicationDataFolder() {
    return ApplicationDataFolder(ApplicationFolder());
}

QString DesktopFolder() {
#ifdef _WIN32
    // The shell's answer, which follows a desktop moved elsewhere (OneDrive, a
    // policy) without a fallback to the profile folder.
    const QString folder = windows_shell::DesktopFolder().value_or(QString());
#else
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
#endif
    if (folder.isEmpty()) {
        throw ApplicationError(u"The desktop folder could not be determined."_s,
                               kInvalidArgumentCode);
    }
    const QString native = QDir::toNativeSeparators(folder);
    return native.endsWith(QDir::separator()) ? native : native + QDir::separator();
}

}  // namespace brindlewick::platform
