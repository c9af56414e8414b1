#pragma once

#include <QList>
#include <QObject>

#include "filelist/file_list_view.h"

class QAction;
class QMenu;

namespace brindlewick::filelist {

// The list's right-click menu. A right click selects the entry under the
// pointer, so the menu's commands act on it, and never starts the mouse
// reordering; the menu key opens the menu at the selected entry.
class ListContextMenu final : public QObject {
    Q_OBJECT
public:
    // Lives as the view's child; the actions stay their owner's.
    ListContextMenu(FileListView& view, const QList<QAction*>& actions);

    QMenu& menu() const { return *menu_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FileListView& view_;
    QMenu* menu_;
};

}  // namespace brindlewick::filelist
