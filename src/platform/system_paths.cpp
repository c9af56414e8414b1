#include "platform/system_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/application_error.h"
#include "platform/engine_boundary.h"
#include "platform/native_path.h"
#include "platform/path_utils.h"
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

namespace {

QString WithOneSeparator(const QString& folder) {
    const QString native = QDir::toNativeSeparators(folder);
    return native.endsWith(QDir::separator()) ? native : native + QDir::separator();
}

}  // namespace

QString DesktopFolder() {
#ifdef _WIN32
    // The shell's answer, which follows a desktop moved elsewhere (OneDrive, a
    // policy) without a fallback to the profile folder.
    const QString folder = windows_shell::DesktopFolder().value_or(QString());
#else
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
#endif
    if (folder.isEmpty()) {
        throw ApplicationError(
            QCoreApplication::translate("brindlewick::platform::ApplicationError",
                                        "The desktop folder could not be determined."),
            kInvalidArgumentCode);
    }
    return WithOneSeparator(folder);
}

QString HomeFolder() {
#ifndef _WIN32
    // QDir::homePath() would replace the bytes of a name that is not UTF-8.
    const QByteArray home = qgetenv("HOME");
    if (!home.isEmpty()) {
        return PathFromNativeBytes(std::string_view(home.constData(), std::size_t(home.size())));
    }
#endif
    return QDir::toNativeSeparators(QDir::homePath());
}

QString DefaultResultsFolder() {
    // Qt names ~/Desktop even where there is none, as on many a server or
    // minimal system; a results folder that does not exist would refuse
    // every run until another is picked.
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return WithOneSeparator(IsFolder(desktop) ? desktop : HomeFolder());
}

}  // namespace brindlewick::platform
