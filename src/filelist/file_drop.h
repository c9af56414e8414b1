#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

#include "filelist/file_list_model.h"
#include "platform/desktop.h"
#include "platform/window_turns.h"

class QMimeData;
class QWidget;

namespace brindlewick::filelist {

// Watches the list's viewport for drags from the desktop: only drags that
// carry local files may drop (others show no-drop), and a drop announces the
// dropped paths, in the order of the drag data, for the window to route.
class FileDropFilter : public QObject {
    Q_OBJECT
public:
    // Installs itself on the viewport and lets it accept drops.
    explicit FileDropFilter(QWidget* viewport);

    // True when the drag data holds at least one local file or folder.
    static bool ListView1_OLEDragOver(const QMimeData* data);
    // The local paths of the drag data, in its order, in native form, byte
    // for byte as the drag's URIs give them.
    static QStringList DroppedPaths(const QMimeData* data);

signals:
    void pathsDropped(const QStringList& paths);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// What a drop adds: a dropped folder is walked like the folder scan with
// "*.*" (a fresh scan list each), a dropped file is appended exactly as
// dropped, and a path that is gone by now is skipped. No message, no busy
// pointer; the walk gives the window its turns.
class FileDrop {
public:
    FileDrop(platform::Desktop& desktop, FileListModel& list, platform::WindowTurns& turns);

    void ListView1_OLEDragDrop(const QStringList& paths);

private:
    platform::Desktop& desktop_;
    FileListModel& list_;
    platform::WindowTurns& turns_;
};

}  // namespace brindlewick::filelist
