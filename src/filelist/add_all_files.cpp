/*
 * Runs the "Add All Files In Folder" command, each step going through the ErrorTrap under a number
 * of its own, with trap.get given a default result. The extension is asked for with the stored one
 * filled in, and it is saved. The folder picker then starts at the stored last folder, and the
 * chosen folder is saved. While busy, the scan appends everything below that folder matching "*."
 * plus the extension, so "txt" gives "*.txt" and "*" gives "*.*".
 */
#include "filelist/add_all_files.h"

#include <QCoreApplication>

#include <optional>
#include <utility>

#include "filelist/folder_picker.h"
#include "filelist/folder_scan.h"
#include "platform/error_locations.h"
#include "platform/error_trap.h"
#include "platform/settings_keys.h"

namespace brindlewick::filelist {

using namespace Qt::StringLiterals;
using namespace platform;

QString ExtensionPrompt() {
    return QCoreApplication::translate(
        "brindlewick::filelist::AddAllFilesInFolder",
        "Enter file extension to load:\r\r(* for all files, txt for all "
        "txt files, doc for all doc files, etc.)");
}

AddAllFilesInFolder::AddAllFilesInFolder(Desktop& desktop, SettingsStore& settings,
                                         FileListModel& list, BusyState& busy,
                                         platform::WindowTurns& turns)
    : desktop_(desktop), settings_(settings), list_(list), busy_(busy), turns_(turns) {}

void AddAllFilesInFolder::PushButton3_Click() {
    ErrorTrap trap(desktop_, locations::kPushButton3_Click);
    const QString stored = trap.get(
        100, [&] { return settings_.ReadSetting(settings::kExtension); }, QString());
    // An empty title is the application title; Cancel gives empty text.
    const QString extension = trap.get(
        102, [&] { return desktop_.askText(ExtensionPrompt(), {}, stored); }, QString());
    // An empty answer, whether from Cancel or from nothing typed, ends the command before anything
    // is saved.
    if (!trap.test(104, [&] { return !extension.isEmpty(); })) {
        return;
    }
    // Saved as typed, even when the folder choice is cancelled next.
    trap.step(106, [&] { settings_.WriteSetting(settings::kExtension, extension); });
    const QString folder = trap.get(
        108,
        [&] {
            lastFolder_ = settings_.ReadSetting(settings::kLastFolder);
            return BrowseForFolder(
                desktop_,
                QCoreApplication::translate("brindlewick::filelist::AddAllFilesInFolder",
                                            "Please select folder:"),
                lastFolder_);
        },
        QString());
    // A cancelled picker ends the command, with the extension already saved.
    if (folder.isEmpty()) {
        return;
    }
    trap.step(333, [&] { lastFolder_ = folder; });
    trap.step(334, [&] { settings_.WriteSetting(settings::kLastFolder, folder); });

    // Held in an optional so that step 128 can end the busy state; on the early return it ends
    // when the optional does.
    std::optional<BusyScope> busy;
    trap.step(110, [&] { busy.emplace(busy_); });
    // However the scan appends, its files are one undo step.
    const FileListModel::Step change(list_, u"Add All Files In Folder"_s);
    FolderScan scan(list_, turns_);
    // The scan reports whether the window is still open; if it is not, nothing more is done.
    const bool windowOpen = trap.get(
        114, [&] { return scan.AddFilesBelow(folder, u"*."_s + extension); }, true);
    if (!windowOpen) {
        return;
    }
    trap.step(128, [&] { busy.reset(); });
}

}  // namespace brindlewick::filelist
