#pragma once

#include <QTemporaryDir>

#include "shell/form1.h"
#include "shell/settings_store.h"
#include "support/fake_desktop.h"

namespace brindlewick::shell {

// A main window over a scripted desktop, a settings file and an application
// folder of its own, none of them the user's. The home page is never drawn.
struct WindowFixture {
    QTemporaryDir folder;
    FakeDesktop desktop;
    SettingsStore settings{folder.filePath(QStringLiteral("settings.ini"))};
    Form1 form{{desktop, settings, folder.path(), [] { return 0.0; }}};
};

}  // namespace brindlewick::shell
