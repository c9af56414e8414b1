#pragma once

#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>
#include <chrono>

#include "filelist/add_all_files.h"
#include "filelist/file_list_model.h"
#include "platform/settings_store.h"
#include "platform/window_turns.h"
#include "support/fake_busy_state.h"
#include "support/fake_desktop.h"

namespace brindlewick::testing {

// "Add All Files In Folder" over a scripted desktop, a settings file and a
// list of the test's own.
struct ScanFixture {
    ScanFixture() { QVERIFY(settingsFolder.isValid()); }

    // Answers the prompt and the picker, then presses the button.
    void scan(const QString& extension, const QString& folder) {
        desktop.answerText(extension);
        desktop.answerFolder(folder);
        button.PushButton3_Click();
    }
    QStringList paths() const {
        QStringList result;
        for (int row = 0; row < list.count(); ++row) {
            result << list.pathAt(row);
        }
        return result;
    }
    QString setting(const platform::Setting& key) const { return settings.ReadSetting(key); }

    QTemporaryDir settingsFolder;
    FakeDesktop desktop;
    platform::SettingsStore settings{settingsFolder.filePath(QStringLiteral("settings.ini"))};
    filelist::FileListModel list;
    FakeBusyState busy;
    bool closing = false;
    // Every turn is due, so a test can act between any two folders.
    platform::WindowTurns turns{desktop, [this] { return closing; }, std::chrono::milliseconds(0)};
    filelist::AddAllFilesInFolder button{desktop, settings, list, busy, turns};
};

}  // namespace brindlewick::testing
