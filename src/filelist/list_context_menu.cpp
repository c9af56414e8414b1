/*
 * Turns a right click or the menu key on the file list view into a popup of the given actions. The
 * constructor builds the menu and filters the events of both the view and its viewport.
 * eventFilter swallows right presses on the viewport after selecting the row under them. It
 * answers each context menu request with the popup, placed at the pointer or, from the keyboard,
 * at the current entry.
 */
#include "filelist/list_context_menu.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>

using namespace Qt::StringLiterals;

namespace brindlewick::filelist {

ListContextMenu::ListContextMenu(FileListView& view, const QList<QAction*>& actions)
    : QObject(&view), view_(view), menu_(new QMenu(&view)) {
    menu_->setObjectName(u"ListContextMenu"_s);
    // A menu, not a control of the window: it keeps the desktop's menu font.
    menu_->setFont(QApplication::font("QMenu"));
    menu_->addActions(actions);
    // Filtering both the view and its viewport catches a context menu request whichever of them
    // receives it; presses are acted on only when they come to the viewport.
    view_.installEventFilter(this);
    view_.viewport()->installEventFilter(this);
}

bool ListContextMenu::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (watched != view_.viewport() || mouse->button() != Qt::RightButton) {
                break;
            }
            // The view never sees the press: it would begin a reordering drag
            // whose release goes to the menu.
            const QModelIndex entry = view_.indexAt(mouse->position().toPoint());
            if (entry.isValid()) {
                view_.selectRow(entry.row());
            }
            // Consumed even when the press is off every entry, so the view gets no right press at
            // all.
            return true;
        }
        case QEvent::ContextMenu: {
            const auto* request = static_cast<QContextMenuEvent*>(event);
            QPoint at = request->globalPos();
            // A keyboard request has no useful pointer position, so the menu opens at the current
            // entry's centre, or at the viewport's centre when there is no current entry and its
            // rect is invalid.
            if (request->reason() != QContextMenuEvent::Mouse) {
                const QRect entry = view_.visualRect(view_.currentIndex());
                at = view_.viewport()->mapToGlobal(
                    entry.isValid() ? entry.center() : view_.viewport()->rect().center());
            }
            menu_->popup(at);
            // Consumed so the view does no context menu handling of its own.
            return true;
        }
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace brindlewick::filelist
