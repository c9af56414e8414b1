#pragma once

#include <QLocale>
#include <QString>

namespace brindlewick::platform {

// The folder the window's own .qm files are in: "translations" in the data
// folder given (see ApplicationDataFolder), so beside the program in a build
// tree and in the installed data folder once installed.
QString TranslationsFolder(const QString& dataFolder);
// The same for the running program.
QString TranslationsFolder();

// Installs, into the running application, the translation of our own texts for
// the locale from the folder given, and Qt's own (the standard dialog
// buttons) from Qt's translations folder, or else from the folder given. A language with no
// translation leaves the English texts; returns whether ours was found.
bool InstallTranslations(const QLocale& locale, const QString& ourFolder);

}  // namespace brindlewick::platform
