#include <QApplication>
#include <csignal>
#include <cstdio>

#include "files/standard_descriptors.h"
#include "platform/native_path.h"
#include "platform/qt_desktop.h"
#include "platform/settings_store.h"
#include "platform/translations.h"
#include "window/form1.h"
#include "window/program_information.h"

int main(int argc, char* argv[]) {
    brindlewick::files::OpenMissingStandardDescriptors();
    // Answered before QApplication, which would want a display.
    if (const auto text = brindlewick::window::InformationAsked(argc, argv)) {
        return brindlewick::window::PrintInformation(*text, stdout, stderr);
    }
#ifdef SIGXFSZ
    // Going over the file-size limit then fails the write, which the run
    // reports, instead of killing the program without a word.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    QApplication application(argc, argv);
    brindlewick::platform::InstallTranslations(QLocale::system(),
                                               brindlewick::platform::TranslationsFolder());
    // The desktop entry's id, so shells pair the window with its launcher.
    QGuiApplication::setDesktopFileName(QStringLiteral(BRINDLEWICK_APP_ID));
    brindlewick::platform::QtDesktop desktop;
    brindlewick::platform::SettingsStore settings;
    brindlewick::window::Form1 window({desktop, settings});
    desktop.setOwner(&window);
    window.Form_Load();
    window.show();
    // Files and folders named on the command line join the list once the window
    // shows. Read from argv, which QApplication has rid of its own options:
    // arguments() would replace the bytes of a name that is not UTF-8.
    window.openPaths(brindlewick::platform::ArgumentPaths(argc, argv));
    return QApplication::exec();
}
