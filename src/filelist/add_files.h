#pragma once

#include <QString>

#include "filelist/file_list_model.h"
#include "platform/desktop.h"

namespace brindlewick::filelist {

// "Add Files": appends the files chosen in the multi-select file dialog, in
// the dialog's order. No existence test, no filter, no duplicate test.
class AddFiles {
public:
    AddFiles(platform::Desktop& desktop, FileListModel& list);

    void PushButton1_Click();

private:
    platform::Desktop& desktop_;
    FileListModel& list_;
};

// The dialog's title and its one filter, in the desktop layer's filter syntax.
QString AddFilesTitle();
QString AllFilesFilter();
// Shown instead of the error message when the dialog could not hold the names.
QString TooManyFilesMessage();

}  // namespace brindlewick::filelist
