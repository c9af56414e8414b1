#pragma once

#include <QCursor>
#include <QPersistentModelIndex>
#include <QTreeView>

#include <functional>

#include "filelist/file_list_model.h"

namespace brindlewick::filelist {

// The one-column list of input files (object name "ListView1"). It removes the
// selected entry on the Delete key and on double-click, and reorders entries
// when the user drags one with the mouse by exchanging paths with the entry
// under the pointer. Removing does nothing while the window is busy; the busy
// test is handed in so the list need not know the window.
class FileListView : public QTreeView {
    Q_OBJECT
public:
    using BusyTest = std::function<bool()>;

    FileListView(FileListModel* model, BusyTest isBusy, QWidget* parent = nullptr);

    FileListModel* fileList() const { return model_; }
    bool isBusy() const { return isBusy_(); }

    // The selected row, or -1 when nothing is selected.
    int selectedRow() const;
    void selectRow(int row);
    void removeSelected();

    // Shown from the click on an entry until the button is released.
    void setDragCursor(const QCursor& cursor) { dragCursor_ = cursor; }
    // "drag.ico" from the application folder when it loads, else a closed hand.
    static QCursor LoadDragCursor(const QString& applicationFolder);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void dragStep(const QPoint& pointer);
    void scrollNearEdge(const QPoint& pointer, int hitRow);

    FileListModel* model_;
    BusyTest isBusy_;
    QCursor dragCursor_{Qt::ClosedHandCursor};
    // Survives removals: a removed entry simply becomes invalid.
    QPersistentModelIndex dragEntry_;
    bool mouseIsDown_ = false;
};

}  // namespace brindlewick::filelist
