#include "filelist/file_list_view.h"

#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>

using namespace Qt::StringLiterals;

namespace brindlewick::filelist {

FileListView::FileListView(FileListModel* model, const platform::BusyState& busy, QWidget* parent)
    : QTreeView(parent), model_(model), busy_(busy) {
    setObjectName(u"ListView1"_s);
    setModel(model_);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Entries never leave the list by drag and drop; reordering is our own.
    setDragEnabled(false);
    setAutoScroll(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Long paths are cut off at the column's edge; the user widens the column
    // past the list's edge and scrolls sideways to read them.
    setTextElideMode(Qt::ElideNone);
    header()->setStretchLastSection(false);
    setMouseTracking(true);
    setToolTip(
        u"Drag and drop files here. Double-click item to remove it. Move | line to right and "
        u"out of window to reveal full names."_s);
}

int FileListView::selectedRow() const {
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void FileListView::selectRow(int row) {
    setCurrentIndex(model_->index(row));
}

void FileListView::removeSelected() {
    if (isBusy() || model_->count() == 0) {
        return;
    }
    const int row = selectedRow();
    if (row >= 0) {
        model_->removeAt(row);
    }
}

QCursor FileListView::LoadDragCursor(const QString& applicationFolder) {
    const QPixmap image(QDir(applicationFolder).filePath(u"drag.ico"_s));
    return image.isNull() ? QCursor(Qt::ClosedHandCursor) : QCursor(image);
}

void FileListView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete) {
        removeSelected();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void FileListView::mouseDoubleClickEvent(QMouseEvent* event) {
    QTreeView::mouseDoubleClickEvent(event);
    removeSelected();
}

void FileListView::mousePressEvent(QMouseEvent* event) {
    mouseIsDown_ = true;
    QTreeView::mousePressEvent(event);
    const QModelIndex clicked = indexAt(event->position().toPoint());
    if (clicked.isValid()) {
        viewport()->setCursor(dragCursor_);
        dragEntry_ = clicked;
    }
}

void FileListView::mouseMoveEvent(QMouseEvent* event) {
    if (!mouseIsDown_) {
        QTreeView::mouseMoveEvent(event);
        return;
    }
    // The base class is skipped while the button is down so it neither drags a
    // selection rectangle nor starts a drag-and-drop transfer.
    dragStep(event->position().toPoint());
}

void FileListView::mouseReleaseEvent(QMouseEvent* event) {
    mouseIsDown_ = false;
    viewport()->unsetCursor();
    QTreeView::mouseReleaseEvent(event);
}

void FileListView::dragStep(const QPoint& pointer) {
    const QModelIndex hit = indexAt(pointer);
    if (!hit.isValid() || !dragEntry_.isValid()) {
        return;
    }
    const int dragRow = dragEntry_.row();
    const int hitRow = hit.row();
    if (model_->pathAt(dragRow) == model_->pathAt(hitRow)) {
        return;
    }
    model_->exchange(dragRow, hitRow);
    selectRow(hitRow);
    dragEntry_ = model_->index(hitRow);
    scrollNearEdge(pointer, hitRow);
}

void FileListView::scrollNearEdge(const QPoint& pointer, int hitRow) {
    const int edge = sizeHintForRow(0);
    if (pointer.y() < edge && hitRow >= 1) {
        scrollTo(model_->index(hitRow - 1));
    } else if (pointer.y() > viewport()->height() - edge && hitRow + 1 < model_->count()) {
        scrollTo(model_->index(hitRow + 1));
    }
}

}  // namespace brindlewick::filelist
