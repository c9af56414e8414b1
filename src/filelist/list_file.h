#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <string_view>
#include <variant>

#include "filelist/file_list_model.h"
#include "platform/desktop.h"
#include "platform/error_trap.h"

// "Save List…" and "Open List…": the file list as a plain file of paths, one
// a line, in the format the command line's --files-from reads (see
// join/path_list_line.h), so a list made in the window drives the command
// line and the other way round. Paths are their exact native bytes (UTF-8 on
// Windows), whatever the name holds.
namespace brindlewick::filelist {

// An entry a list cannot hold, and why, in words.
struct UnlistablePath {
    QString path;
    QString reason;
};

// The bytes of a list of these paths: each path and an LF. A path with an LF
// in it cannot be one line, nor one that ends with a CR (a reader drops it);
// the first such one is refused instead. A byte-order mark goes first only
// when the first path itself begins with one, which a reader would drop.
std::variant<std::string, UnlistablePath> PathListBytes(const QStringList& paths);

// Reads a list piece by piece, as the command line does: each line through
// the same rule, so a long list of paths costs only its paths.
class PathListReader {
public:
    // A line holding a NUL, which no path can: its number from 1.
    struct NulLine {
        qsizetype line;
    };

    // Takes the next bytes of the list; false once a line with a NUL is seen,
    // after which the list is not read further.
    bool take(std::string_view bytes);
    // Every path of the list, or the line with a NUL.
    std::variant<QStringList, NulLine> finish();

private:
    void endLine();

    QStringList paths_;
    std::string line_;
    qsizetype lineNumber_ = 1;
    bool nul_ = false;
};

// A list file read and taken apart; a path in it that is relative is taken
// from the list's own folder, as it was made there. Throws files::FileError
// when the list cannot be read.
std::variant<QStringList, PathListReader::NulLine> ReadPathList(const QString& listPath);

// The File menu's commands, each under the caller's trap. Save List writes
// the whole list to the file the save dialog names, replacing it only once
// the new one is whole; an entry that cannot be a line of it refuses the save
// with a message naming it. Open List appends the paths of each list chosen,
// in order, as one addition; entries that no longer exist are left out and
// said once, by their number and the first of them.
void SaveList(const FileListModel& list, platform::Desktop& desktop, platform::ErrorTrap& trap);
void OpenList(FileListModel& list, platform::Desktop& desktop, platform::ErrorTrap& trap);

// The dialogs' filter, in the desktop layer's syntax.
QString PathListFilter();

}  // namespace brindlewick::filelist
