#include "filelist/file_list_view.h"

#include <QDir>
#include <QFocusEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QScrollBar>
#include <QToolTip>

using namespace Qt::StringLiterals;

namespace brindlewick::filelist {

namespace {

bool IsNavigationKey(int key) {
    switch (key) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            return true;
        default:
            return false;
    }
}

}  // namespace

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
        tr("Drag and drop files here. Double-click item to remove it. Move | line to right and "
           "out of window to reveal full names."));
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
    std::vector<int> rows;
    for (const QModelIndex& selected : selectionModel()->selectedRows()) {
        rows.push_back(selected.row());
    }
    model_->removeEntries(std::move(rows));
}

QCursor FileListView::LoadDragCursor(const QString& applicationFolder) {
    const QPixmap image(QDir(applicationFolder).filePath(u"drag.ico"_s));
    return image.isNull() ? QCursor(Qt::ClosedHandCursor) : QCursor(image);
}

bool FileListView::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && !toolTip().isEmpty()) {
        // As rich text the tip wraps; as plain text it is one line wider than the window.
        const auto* help = static_cast<QHelpEvent*>(event);
        QToolTip::showText(help->globalPos(), u"<p>"_s + toolTip().toHtmlEscaped() + u"</p>"_s,
                           this, QRect(), toolTipDuration());
        return true;
    }
    return QTreeView::event(event);
}

// Coming in by the keyboard selects the current entry (or the first), so
// Delete and Move Up/Down act at once instead of after an arrow key first.
void FileListView::focusInEvent(QFocusEvent* event) {
    QTreeView::focusInEvent(event);
    const bool byKeyboard =
        event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    if (!byKeyboard || selectedRow() >= 0 || model_->count() == 0) {
        return;
    }
    selectRow(currentIndex().isValid() ? currentIndex().row() : 0);
    bringCurrentRowIntoSight();
}

void FileListView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete) {
        removeSelected();
        return;
    }
    const QModelIndex before = currentIndex();
    QTreeView::keyPressEvent(event);
    // Automatic scrolling is off for the mouse reordering, so a key that moves
    // the current entry brings it into sight here: Delete must never remove an
    // entry the user cannot see.
    if (currentIndex().isValid() && (currentIndex() != before || IsNavigationKey(event->key()))) {
        bringCurrentRowIntoSight();
    }
}

// Only rows are brought into sight; the user's sideways scrolling through long
// names stays.
void FileListView::bringCurrentRowIntoSight() {
    const int sideways = horizontalScrollBar()->value();
    scrollTo(currentIndex());
    horizontalScrollBar()->setValue(sideways);
}

void FileListView::mouseDoubleClickEvent(QMouseEvent* event) {
    QTreeView::mouseDoubleClickEvent(event);
    removeSelected();
}

QModelIndex FileListView::entryAt(const QPoint& pointer) const {
    // indexAt() answers even for a point far above or below the viewport, with
    // the row that would lie there out of sight.
    return viewport()->rect().contains(pointer) ? indexAt(pointer) : QModelIndex();
}

void FileListView::mousePressEvent(QMouseEvent* event) {
    mouseIsDown_ = true;
    ++dragGesture_;
    QTreeView::mousePressEvent(event);
    const QModelIndex clicked = entryAt(event->position().toPoint());
    pressedOnEntry_ = clicked.isValid();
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
    // For a press on the selected entry the base class selects on release
    // whatever lies under the pointer, which after a drag is another entry or,
    // outside the list, none: the dragged entry stays the selected one.
    if (pressedOnEntry_ && dragEntry_.isValid()) {
        selectRow(dragEntry_.row());
    }
    pressedOnEntry_ = false;
}

void FileListView::dragStep(const QPoint& pointer) {
    const QModelIndex hit = entryAt(pointer);
    if (isBusy() || !hit.isValid() || !dragEntry_.isValid()) {
        return;
    }
    const int dragRow = dragEntry_.row();
    const int hitRow = hit.row();
    if (model_->pathAt(dragRow) == model_->pathAt(hitRow)) {
        return;
    }
    model_->exchange(dragRow, hitRow, dragGesture_);
    selectRow(hitRow);
    dragEntry_ = model_->index(hitRow);
    scrollNearEdge(pointer);
}

// Exactly one row, so the next entry comes under the pointer. Scrolling until
// the next entry is wholly visible moves two rows when the last one shows only
// in part, and the entry between would be skipped by the exchange.
void FileListView::scrollNearEdge(const QPoint& pointer) {
    const int edge = sizeHintForRow(0);
    int rows = 0;
    if (pointer.y() < edge) {
        rows = -1;
    } else if (pointer.y() > viewport()->height() - edge) {
        rows = 1;
    }
    if (rows == 0) {
        return;
    }
    const int step = verticalScrollMode() == QAbstractItemView::ScrollPerItem ? 1 : edge;
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(bar->value() + rows * step);
}

}  // namespace brindlewick::filelist
