#include <QApplication>

#include "shell/form1.h"
#include "shell/qt_desktop.h"
#include "shell/settings_store.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    brindlewick::shell::QtDesktop desktop;
    brindlewick::shell::SettingsStore settings;
    brindlewick::shell::Form1 window({desktop, settings});
    desktop.setOwner(&window);
    window.Form_Load();
    window.show();
    return QApplication::exec();
}
