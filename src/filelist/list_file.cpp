/*
 * Writes and reads lists of paths, one per line, each line ending with join::kPathListLineEnd and
 * holding a path's exact native bytes. PathListBytes checks each path with UnlistableReason before
 * appending it. PathListReader takes the file in chunks, splits it at line ends, reads each line
 * through join::PathOfListLine, and stops at the first NUL. ReadPathList feeds it a file's chunks
 * and resolves relative entries against the list's folder. SaveList and OpenList run the dialogs,
 * the reading or writing, and the messages as numbered steps of the caller's ErrorTrap.
 */
#include "filelist/list_file.h"

#include <QCoreApplication>

#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "files/text_file.h"
#include "join/path_list_line.h"
#include "join/utf8.h"
#include "platform/engine_boundary.h"
#include "platform/native_path.h"
#include "platform/path_utils.h"

namespace brindlewick::filelist {

using namespace Qt::StringLiterals;
using platform::MessageStyle;

namespace {

// Why a path cannot be written as one line and read back as itself.
std::optional<QString> UnlistableReason(const std::string& bytes) {
    // An empty path would be an empty line, which a reader skips, so it would vanish from the
    // list.
    if (bytes.empty()) {
        return QCoreApplication::translate("brindlewick::filelist::ListFile",
                                           "It is empty, and a list skips empty lines.");
    }
    if (bytes.find(join::kPathListLineEnd) != std::string::npos) {
        return QCoreApplication::translate(
            "brindlewick::filelist::ListFile",
            "It holds a line break, and a list holds one path a line.");
    }
    // Reads the line back as a reader would, as a line other than the first; any difference means
    // bytes such as a trailing CR would be lost.
    if (join::PathOfListLine(bytes, false) != bytes) {
        return QCoreApplication::translate(
            "brindlewick::filelist::ListFile",
            "It ends with a carriage return, which a list drops at the end of a line.");
    }
    return std::nullopt;
}

// A name in a message on a line of its own: its line breaks shown as the
// separator's escapes, so the message keeps its shape.
QString ShownOnOneLine(const QString& path) {
    // Example: a name holding a line break between "a" and "b" shows as a\nb, with a literal
    // backslash.
    QString shown = platform::ReadableText(path);
    shown.replace(u'\n', u"\\n"_s);
    shown.replace(u'\r', u"\\r"_s);
    return shown;
}

// The entry as a path that names the same file from anywhere.
QString FromListFolder(const std::filesystem::path& listFolder, const QString& entry) {
    const std::filesystem::path path = platform::EnginePath(entry);
    // Example: folder /x/lists and entry ../a.txt give /x/a.txt; an absolute entry comes back
    // unchanged.
    return path.is_relative() ? platform::PathText((listFolder / path).lexically_normal()) : entry;
}

bool Exists(const QString& path) {
    // With the error_code overload, a path that cannot be checked counts as missing instead of
    // throwing.
    std::error_code error;
    return std::filesystem::exists(platform::EnginePath(path), error);
}

QString MissingMessage(qsizetype missing, const QString& first) {
    const QString text =
        missing == 1
            ? QCoreApplication::translate("brindlewick::filelist::ListFile",
                                          "1 listed file no longer exists and was left out:\r\r%1")
                  .arg(ShownOnOneLine(first))
            : QCoreApplication::translate("brindlewick::filelist::ListFile",
                                          "%1 listed files no longer exist and were left out, the "
                                          "first of them:\r\r%2")
                  .arg(QString::number(missing), ShownOnOneLine(first));
    return text;
}

}  // namespace

std::variant<std::string, UnlistablePath> PathListBytes(const QStringList& paths) {
    std::string bytes;
    for (const QString& path : paths) {
        const std::string line = platform::NativePathBytes(path);
        if (const std::optional<QString> reason = UnlistableReason(line)) {
            return UnlistablePath{path, *reason};
        }
        if (bytes.empty() && line.starts_with(join::kByteOrderMark)) {
            bytes = join::kByteOrderMark;
        }
        bytes += line;
        bytes += join::kPathListLineEnd;
    }
    return bytes;
}

bool PathListReader::take(std::string_view bytes) {
    while (!nul_ && !bytes.empty()) {
        const std::size_t end = bytes.find(join::kPathListLineEnd);
        const std::string_view part = bytes.substr(0, end);
        // The NUL check comes before the line ends, so lineNumber_ still names the line that holds
        // it.
        if (part.find('\0') != std::string_view::npos) {
            nul_ = true;
            break;
        }
        line_ += part;
        if (end == std::string_view::npos) {
            break;
        }
        endLine();
        bytes.remove_prefix(end + 1);
    }
    return !nul_;
}

std::variant<QStringList, PathListReader::NulLine> PathListReader::finish() {
    if (nul_) {
        return NulLine{lineNumber_};
    }
    // The text after the last LF is a line too.
    if (!line_.empty()) {
        endLine();
    }
    return paths_;
}

void PathListReader::endLine() {
    if (const std::optional<std::string> path =
            join::PathOfListLine(std::exchange(line_, std::string()), lineNumber_ == 1)) {
        paths_.append(platform::PathFromNativeBytes(*path));
    }
    ++lineNumber_;
}

std::variant<QStringList, PathListReader::NulLine> ReadPathList(const QString& listPath) {
    PathListReader reader;
    // A file that is no list (a picture picked by mistake) stops at its first NUL.
    struct Stop {};
    // Throwing Stop from the callback ends the read early; any other exception, such as a failed
    // read, goes on to the caller.
    try {
        files::ReadTextFileChunks(platform::EnginePath(listPath), [&](std::string_view chunk) {
            if (!reader.take(chunk)) {
                throw Stop{};
            }
        });
    } catch (const Stop&) {
    }
    auto read = reader.finish();
    if (auto* paths = std::get_if<QStringList>(&read)) {
        const std::filesystem::path folder =
            platform::EnginePath(platform::ContainingFolder(listPath));
        for (QString& path : *paths) {
            path = FromListFolder(folder, path);
        }
    }
    return read;
}

QString PathListFilter() {
    return QCoreApplication::translate("brindlewick::filelist::ListFile",
                                       "Lists of files (*.txt);;All Files (*)");
}

void SaveList(const FileListModel& list, platform::Desktop& desktop, platform::ErrorTrap& trap) {
    const QString file = trap.get(
        100,
        [&] {
            return desktop.chooseSaveFile(
                QCoreApplication::translate("brindlewick::filelist::ListFile", "Save List"),
                PathListFilter());
        },
        QString());
    // An empty name means the dialog was cancelled.
    if (trap.test(102, [&] { return file.isEmpty(); })) {
        return;
    }
    using Bytes = std::variant<std::string, UnlistablePath>;
    const std::optional<Bytes> bytes = trap.get(
        104, [&] { return std::optional<Bytes>(PathListBytes(list.paths())); },
        std::optional<Bytes>());
    // The lambda always returns a filled optional, so an empty one can only be the default passed
    // to get, and the save stops.
    if (!bytes) {
        return;
    }
    // A refused entry writes no file; the message names the target and the entry, with the reason.
    if (const auto* refused = std::get_if<UnlistablePath>(&*bytes)) {
        trap.step(106, [&] {
            desktop.showMessage(
                QCoreApplication::translate("brindlewick::filelist::ListFile",
                                            "The list was not saved to %1\r\rThis entry "
                                            "cannot be written in it:\r\r%2\r\r%3")
                    .arg(ShownOnOneLine(file), ShownOnOneLine(refused->path), refused->reason),
                MessageStyle::Warning);
        });
        return;
    }
    trap.step(108, [&] {
        files::WriteTextFile(std::get<std::string>(*bytes), platform::EnginePath(file));
    });
}

void OpenList(FileListModel& list, platform::Desktop& desktop, platform::ErrorTrap& trap) {
    const QStringList lists = trap.get(
        100,
        [&] {
            return desktop.chooseFiles(
                QCoreApplication::translate("brindlewick::filelist::ListFile", "Open List"),
                PathListFilter());
        },
        QStringList());
    if (trap.test(102, [&] { return lists.isEmpty(); })) {
        return;
    }
    QStringList found;
    qsizetype missing = 0;
    QString firstMissing;
    // Lists are read in the order chosen, so their paths append in that order.
    for (const QString& listPath : lists) {
        using Read = std::variant<QStringList, PathListReader::NulLine>;
        const Read read = trap.get(
            104, [&] { return ReadPathList(listPath); }, Read{QStringList()});
        // A list with a NUL is skipped with a warning; the other lists are still read.
        if (const auto* nul = std::get_if<PathListReader::NulLine>(&read)) {
            trap.step(106, [&] {
                desktop.showMessage(
                    QCoreApplication::translate("brindlewick::filelist::ListFile",
                                                "The list %1 was not read: line %2 holds "
                                                "a NUL byte, which no path can.")
                        .arg(ShownOnOneLine(listPath), QString::number(nul->line)),
                    MessageStyle::Warning);
            });
            continue;
        }
        for (const QString& path : std::get<QStringList>(read)) {
            if (Exists(path)) {
                found.append(path);
            } else if (missing++ == 0) {
                firstMissing = path;
            }
        }
    }
    // One addition, as from one dialog: one step to take back.
    if (!found.isEmpty()) {
        trap.step(108, [&] { list.append(found); });
    }
    // One warning covers the missing entries of every list chosen.
    if (missing > 0) {
        trap.step(110, [&] {
            desktop.showMessage(MissingMessage(missing, firstMissing), MessageStyle::Warning);
        });
    }
}

}  // namespace brindlewick::filelist
