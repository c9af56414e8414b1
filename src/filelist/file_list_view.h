#pragma once

#include <QCursor>
#include <QPersistentModelIndex>
#include <QTreeView>

#include "filelist/file_list_model.h"
#include "platform/busy_state.h"

namespace brindlewick::filelist {

// The one-column list of input files (object name "ListView1"). It removes the
// selected entry on the Delete key and on double-click, and reorders entries
// when the user drags one with the mouse by exchanging paths with the entry
// under the pointer. Removing and reordering do nothing while the window is
// busy, so a run that is reading the list never finds it changed.
class FileListView : public QTreeView {
    Q_OBJECT
public:
    FileListView(FileListModel* model, const platform::BusyState& busy, QWidget* parent = nullptr);

    FileListModel* fileList() const { return model_; }
    bool isBusy() const { return busy_.isBusy(); }

    // The selected row, or -1 when nothing is selected.
    int selectedRow() const;
    void selectRow(int row);
    // Every selected entry goes, as one undo step.
    void removeSelected();

    // Shown from the click on an entry until the button is released.
    void setDragCursor(const QCursor& cursor) { dragCursor_ = cursor; }
    // "drag.ico" from the application folder when it loads, else a closed hand.
    static QCursor LoadDragCursor(const QString& applicationFolder);

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The entry under a point of the viewport; none for a point outside it.
    QModelIndex entryAt(const QPoint& pointer) const;
    void bringCurrentRowIntoSight();
    void dragStep(const QPoint& pointer);
    void scrollNearEdge(const QPoint& pointer);

    FileListModel* model_;
    const platform::BusyState& busy_;
    QCursor dragCursor_{Qt::ClosedHandCursor};
    // Survives removals: a removed entry simply becomes invalid.
    QPersistentModelIndex dragEntry_;
    // A drag reorders by many exchanges; undo takes them back together. Each
    // press starts a new one.
    int dragGesture_ = 0;
    bool mouseIsDown_ = false;
    // Whether the press now down, or the last one, was on an entry.
    bool pressedOnEntry_ = false;
};

}  // namespace brindlewick::filelist
