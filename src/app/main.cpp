#include <QApplication>

#include "platform/qt_desktop.h"
#include "platform/settings_store.h"
#include "window/form1.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    brindlewick::platform::QtDesktop desktop;
    brindlewick::platform::SettingsStore settings;
    brindlewick::window::Form1 window({desktop, settings});
    desktop.setOwner(&window);
    window.Form_Load();
    window.show();
    return QApplication::exec();
}
