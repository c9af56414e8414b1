#include "platform/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include "platform/system_paths.h"

namespace brindlewick::platform {

using namespace Qt::StringLiterals;

QString TranslationsFolder(const QString& dataFolder) {
    return QDir(dataFolder).filePath(u"translations"_s);
}

QString TranslationsFolder() {
    return TranslationsFolder(ApplicationDataFolder());
}

namespace {

// The translator stays with the application, which removes it when it ends.
bool InstallOne(const QLocale& locale, const QString& name, const QString& folder) {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(locale, name, u"_"_s, folder) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

}  // namespace

bool InstallTranslations(const QLocale& locale, const QString& ourFolder) {
    // Where Qt keeps its own texts, else beside ours: a Windows build's Qt names
    // a folder on the machine that built it, so the build ships them with ours.
    if (!InstallOne(locale, u"qtbase"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        InstallOne(locale, u"qtbase"_s, ourFolder);
    }
    return InstallOne(locale, u"brindlewick"_s, ourFolder);
}

}  // namespace brindlewick::platform
