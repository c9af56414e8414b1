#include "filelist/file_drop.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>
#include <optional>
#include <utility>

#include "filelist/file_attributes.h"
#include "filelist/folder_scan.h"
#include "platform/file_uri.h"
#include "platform/quiet_trap.h"

namespace brindlewick::filelist {

using namespace Qt::StringLiterals;

FileDropFilter::FileDropFilter(QWidget* viewport) : QObject(viewport) {
    viewport->setAcceptDrops(true);
    viewport->installEventFilter(this);
}

bool FileDropFilter::ListView1_OLEDragOver(const QMimeData* data) {
    return !DroppedPaths(data).isEmpty();
}

QStringList FileDropFilter::DroppedPaths(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls()) {
        return {};
    }
    // The list's own bytes: QUrl::toLocalFile would replace the bytes of a
    // name that is not valid UTF-8.
    return platform::PathsFromUriList(data->data(u"text/uri-list"_s));
}

bool FileDropFilter::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // The view's own drag handling never sees these: entries do not
            // travel by drag and drop.
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (ListView1_OLEDragOver(drag->mimeData())) {
                drag->acceptProposedAction();
            } else {
                drag->setDropAction(Qt::IgnoreAction);
                drag->ignore();
            }
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QStringList paths = DroppedPaths(drop->mimeData());
            if (paths.isEmpty()) {
                drop->ignore();
                return true;
            }
            drop->acceptProposedAction();
            emit pathsDropped(paths);
            return true;
        }
        default:
            return QObject::eventFilter(watched, event);
    }
}

FileDrop::FileDrop(platform::Desktop& desktop, FileListModel& list, platform::WindowTurns& turns)
    : desktop_(desktop), list_(list), turns_(turns) {}

void FileDrop::ListView1_OLEDragDrop(const QStringList& paths) {
    // A drop has no error message of its own: what fails adds nothing.
    platform::QuietTrap trap(desktop_);
    const FileListModel::Step change(list_, u"Drop"_s);
    // Files in a row join the list in one insertion, so a drop of many
    // (or a start with many paths) lays the view out once.
    QStringList files;
    for (const QString& path : paths) {
        const std::optional<int> attributes = FileAttributes(path);
        if (!attributes) {
            continue;  // gone since the drag began
        }
        if ((*attributes & attributes::kFolder) == 0) {
            files.append(path);
            continue;
        }
        list_.append(std::exchange(files, {}));
        FolderScan scan(list_, turns_);
        if (!trap.get(
                114, [&] { return scan.AddFilesBelow(path, u"*.*"_s); }, true)) {
            return;
        }
    }
    list_.append(files);
}

}  // namespace brindlewick::filelist
