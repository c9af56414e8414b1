#pragma once

#include <optional>

#include <QString>
#include <QStringList>
#include <functional>

#include "filelist/file_list_model.h"
#include "platform/desktop.h"
#include "platform/settings_store.h"
#include "platform/window_turns.h"

namespace brindlewick::filelist {

// The sample texts in the "Samples" folder beside the program. Which files are
// samples is recorded once, as the setting "Snapshot"; the button later adds
// the recorded files that still exist and are not listed yet.
class SampleFiles {
public:
    SampleFiles(platform::Desktop& desktop, platform::SettingsStore& settings, FileListModel& list,
                QString applicationFolder, platform::WindowTurns& turns);

    // Records the full paths of the files the Samples folder holds now. An
    // empty folder records an empty list, so the next start tries again.
    // Throws on failure; the setting then stays as it was.
    void TakeSampleSnapshot();
    // The record TakeSampleSnapshot saves, for saving it together with other
    // settings; nothing when there is none to save. Throws on failure.
    std::optional<QString> SampleSnapshot() const;

    // Adds the recorded samples, then asks whether to open their folder.
    // Throws on failure; entries added before it stay.
    void AddSampleFiles();

    // "Load Sample/Example Files": AddSampleFiles under the button's trap.
    void PushButton7_Click();

    // The Samples folder with a separator at the end.
    QString sampleFolder() const;

private:
    platform::Desktop& desktop_;
    platform::SettingsStore& settings_;
    FileListModel& list_;
    QString applicationFolder_;
    platform::WindowTurns& turns_;
};

// The key that hides the sample list in the settings. Not a secret: it only
// keeps a list of local paths from being read at a glance.
inline constexpr QStringView kSnapshotKey = u"tarnvale";

// The question asked after the samples have been added.
QString OpenSampleFolderQuestion();

}  // namespace brindlewick::filelist
