#pragma once

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>

#include "platform/settings_store.h"
#include "support/fake_desktop.h"
#include "window/form1.h"

namespace brindlewick::window {

using namespace brindlewick::testing;

// A main window over a scripted desktop, a settings file and an application
// folder of its own, none of them the user's. The home page is never drawn.
struct WindowFixture {
    QTemporaryDir folder;
    brindlewick::testing::FakeDesktop desktop;
    platform::SettingsStore settings{folder.filePath(QStringLiteral("settings.ini"))};
    Form1 form{{desktop, settings, folder.path(), [] { return 0.0; }}};
};

// The same, but no setting can ever be saved: a file stands where the
// settings' folder would be. `blocked` says whether that file was made.
struct UnsaveableSettingsWindow {
    QTemporaryDir folder;
    bool blocked = QFile(folder.filePath(QStringLiteral("file"))).open(QIODevice::WriteOnly);
    brindlewick::testing::FakeDesktop desktop;
    platform::SettingsStore settings{folder.filePath(QStringLiteral("file/settings.ini"))};
    Form1 form{{desktop, settings, folder.path(), [] { return 0.0; }}};
};

// The item of a menu of the window's menu bar, by their texts as shown
// (the menu's without its mnemonic); none when there is no such item.
inline QAction* MenuItem(Form1& form, const QString& menu, const QString& item) {
    const QList<QAction*> titles = form.findChild<QMenuBar*>(QStringLiteral("MenuBar"))->actions();
    for (QAction* title : titles) {
        if (QString(title->text()).remove(u'&') != menu || title->menu() == nullptr) {
            continue;
        }
        const QList<QAction*> items = title->menu()->actions();
        for (QAction* action : items) {
            if (action->text() == item) {
                return action;
            }
        }
    }
    return nullptr;
}

// Shows the window as the active one, where its shortcuts work.
inline bool ShowActive(Form1& form) {
    form.show();
    form.activateWindow();
    QCoreApplication::processEvents();
    return form.isActiveWindow();
}

}  // namespace brindlewick::window
