/*
 * Records which files the program's Samples folder holds as a scrambled setting, and later adds
 * those recorded paths back to the file list. SampleSnapshot lists the folder, joins the full
 * paths with "|", turns them into 8-bit text and scrambles them, and TakeSampleSnapshot stores
 * that. AddSampleFiles reverses those steps, appends the paths that exist and are not listed, then
 * asks about opening the folder. Both directions call turns_.give() before each character, so a
 * closing window stops them and nothing is stored or added.
 */
#include "filelist/sample_files.h"

#include <QCoreApplication>
#include <utility>

#include "filelist/folder_scan.h"
#include "filelist/scramble.h"
#include "platform/error_locations.h"
#include "platform/error_trap.h"
#include "platform/settings_keys.h"
#include "platform/system_paths.h"

namespace brindlewick::filelist {

using namespace Qt::StringLiterals;
using namespace platform;

namespace {

constexpr QChar kListSeparator = u'|';

}  // namespace

QString OpenSampleFolderQuestion() {
    return QCoreApplication::translate("brindlewick::filelist::SampleFiles",
                                       "Would you like this software to open the folder where "
                                       "these sample files are stored (so that you can view "
                                       "them before working with them)?");
}

SampleFiles::SampleFiles(Desktop& desktop, SettingsStore& settings, FileListModel& list,
                         QString applicationFolder, platform::WindowTurns& turns)
    : desktop_(desktop),
      settings_(settings),
      list_(list),
      applicationFolder_(std::move(applicationFolder)),
      turns_(turns) {}

QString SampleFiles::sampleFolder() const {
    return applicationFolder_ + kSeparator + u"Samples"_s + kSeparator;
}

void SampleFiles::TakeSampleSnapshot() {
    // A stopped scramble gives nothing, so the stored setting stays as it was.
    if (const std::optional<QString> snapshot = SampleSnapshot()) {
        settings_.WriteSetting(settings::kSnapshot, *snapshot);
    }
}

std::optional<QString> SampleFiles::SampleSnapshot() const {
    const QString folder = sampleFolder();
    // The trailing separator is dropped for the listing; "*.*" matches every name, with or without
    // a dot.
    const QStringList names = GetFilesInFolder(folder.chopped(1), u"*.*"_s);
    QStringList paths;
    for (const QString& name : names) {
        paths.append(folder + name);
    }
    // Paths may hold any characters; their UTF-8 bytes are what is scrambled.
    return ScrambleText(EightBitText(paths.join(kListSeparator)), kSnapshotKey,
                        [this] { return turns_.give(); });
}

void SampleFiles::AddSampleFiles() {
    // Without a stored key no sample is found.
    const QString stored = settings_.ReadSetting(settings::kSnapshot);
    const std::optional<QString> text =
        UnscrambleText(stored, kSnapshotKey, [this] { return turns_.give(); });
    // Nothing comes back when the window's turn says false, and the list is then left untouched.
    if (!text) {
        return;
    }
    // Splitting an empty text would give one empty path, so an empty record becomes an empty list.
    const QStringList paths =
        text->isEmpty() ? QStringList() : TextFromEightBit(*text).split(kListSeparator);
    {
        // The step's scope closes before the question below, so the list change is complete before
        // the dialog shows.
        const FileListModel::Step change(list_, u"Load Sample/Example Files"_s);
        for (const QString& path : paths) {
            // Skipping listed paths keeps a second click from adding duplicates; vanished samples
            // are left out.
            if (PathExists(path) && !list_.IsInList(path)) {
                list_.append(path);
            }
        }
    }
    if (desktop_.showMessage(OpenSampleFolderQuestion(), MessageStyle::YesNo) ==
        MessageAnswer::Yes) {
        desktop_.openFolder(sampleFolder());
    }
}

void SampleFiles::PushButton7_Click() {
    ErrorTrap trap(desktop_, locations::kPushButton7_Click);
    trap.step(100, [&] { AddSampleFiles(); });
}

}  // namespace brindlewick::filelist
