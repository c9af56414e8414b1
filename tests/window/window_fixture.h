#pragma once

#include <QTemporaryDir>

#include "platform/settings_store.h"
#include "support/fake_desktop.h"
#include "window/form1.h"

namespace brindlewick::window {

// A main window over a scripted desktop, a settings file and an application
// folder of its own, none of them the user's. The home page is never drawn.
struct WindowFixture {
    QTemporaryDir folder;
    platform::FakeDesktop desktop;
    platform::SettingsStore settings{folder.filePath(QStringLiteral("settings.ini"))};
    Form1 form{{desktop, settings, folder.path(), [] { return 0.0; }}};
};

}  // namespace brindlewick::window
