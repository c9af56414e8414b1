#include "filelist/add_files.h"

#include <QCoreApplication>

#include "filelist/folder_scan.h"
#include "platform/application_error.h"
#include "platform/error_locations.h"
#include "platform/error_trap.h"
#include "platform/path_utils.h"

namespace brindlewick::filelist {

using namespace Qt::StringLiterals;
using namespace platform;

QString AddFilesTitle() {
    return QCoreApplication::translate("brindlewick::filelist::AddFiles",
                                       "Add File(s) - Hold Ctrl to select multiple files");
}

// The caption keeps "(*.*)"; the last group in parentheses is what the dialog
// matches, and "*" also shows names without a dot.
QString AllFilesFilter() {
    return QCoreApplication::translate("brindlewick::filelist::AddFiles", "All Files (*.*) (*)");
}

QString TooManyFilesMessage() {
    return QCoreApplication::translate(
        "brindlewick::filelist::AddFiles",
        "You've selected too many files to add.\r\rPlease try adding "
        "via the \"Add All\" button.");
}

AddFiles::AddFiles(Desktop& desktop, FileListModel& list) : desktop_(desktop), list_(list) {}

void AddFiles::PushButton1_Click() {
    ErrorTrap trap(desktop_, locations::kPushButton1_Click, [this](const ApplicationError& error) {
        if (error.code() != kTooManyFilesCode) {
            return false;
        }
        desktop_.showMessage(TooManyFilesMessage(), MessageStyle::Ok);
        return true;
    });
    const QStringList files = trap.get(
        100, [&] { return desktop_.chooseFiles(AddFilesTitle(), AllFilesFilter()); },
        QStringList());
    if (trap.test(102, [&] { return files.isEmpty(); })) {
        return;
    }
    // One file is listed as the dialog gives it.
    if (trap.test(104, [&] { return files.size() == 1; })) {
        trap.step(106, [&] { list_.append(files.first()); });
        return;
    }
    // Several come as full paths of one folder; tidying them joins folder and
    // name with a single separator, also in a drive's root.
    QStringList paths;
    for (const QString& file : files) {
        trap.step(108, [&] { paths.append(platform::PathCleanup(file)); });
    }
    trap.step(110, [&] { list_.append(paths); });
}

}  // namespace brindlewick::filelist
