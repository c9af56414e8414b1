#pragma once

#include <QString>
#include <functional>

#include "filelist/file_list_model.h"
#include "platform/busy_state.h"
#include "platform/desktop.h"
#include "platform/settings_store.h"
#include "platform/window_turns.h"

namespace brindlewick::filelist {

// "Add All Files In Folder": asks for an extension and a folder, then appends
// every file with that extension in the folder and in all folders below it,
// breadth-first, while the window shows the busy pointer.
class AddAllFilesInFolder {
public:
    AddAllFilesInFolder(platform::Desktop& desktop, platform::SettingsStore& settings,
                        FileListModel& list, platform::BusyState& busy,
                        platform::WindowTurns& turns);

    void PushButton3_Click();

    // The start folder of the picker, read afresh from the settings at every press.
    const QString& lastFolder() const { return lastFolder_; }

private:
    platform::Desktop& desktop_;
    platform::SettingsStore& settings_;
    FileListModel& list_;
    platform::BusyState& busy_;
    platform::WindowTurns& turns_;
    QString lastFolder_;
};

// The prompt of the extension's input box.
QString ExtensionPrompt();

}  // namespace brindlewick::filelist
