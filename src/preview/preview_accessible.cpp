#include "preview/preview_accessible.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QScrollBar>
#include <algorithm>

#include "preview/preview_view.h"

namespace brindlewick::preview {

namespace {

// Offsets count UTF-16 units of the pane's text, as Qt's own text widgets do.
class PreviewViewAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit PreviewViewAccessible(PreviewView* view)
        : QAccessibleWidget(view, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Value) {
            return view().text();
        }
        const QString own = QAccessibleWidget::text(type);
        if (type == QAccessible::Name && own.isEmpty()) {
            return QCoreApplication::translate("brindlewick::preview::PreviewWindow",
                                               "Joined text");
        }
        return own;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.multiLine = true;
        return state;
    }

    // The pane shows no caret and keeps no selection of its own.
    void selection(int /*selectionIndex*/, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int /*startOffset*/, int /*endOffset*/) override {}
    void removeSelection(int /*selectionIndex*/) override {}
    void setSelection(int /*selectionIndex*/, int /*startOffset*/, int /*endOffset*/) override {}

    // The caret stands for the top line in sight: reading goes on from what
    // the user sees, and moving it scrolls that line to the top.
    int cursorPosition() const override {
        return lineStart(std::size_t(view().verticalScrollBar()->value()));
    }
    void setCursorPosition(int position) override { scrollToLineOf(position); }

    QString text(int startOffset, int endOffset) const override {
        const QString all = view().text();
        const int start = std::clamp(startOffset, 0, int(all.size()));
        const int end = std::clamp(endOffset, start, int(all.size()));
        return all.mid(start, end - start);
    }
    int characterCount() const override { return int(view().text().size()); }

    // Where a character is drawn is the pane's business; none is claimed here.
    QRect characterRect(int /*offset*/) const override { return {}; }
    int offsetAtPoint(const QPoint& /*point*/) const override { return -1; }

    void scrollToSubstring(int startIndex, int /*endIndex*/) override {
        scrollToLineOf(startIndex);
    }
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = offset;
        *endOffset = offset;
        return {};
    }

private:
    PreviewView& view() const { return *static_cast<PreviewView*>(widget()); }

    // The offset where a line starts: each line before it and its LF.
    int lineStart(std::size_t line) const {
        const std::vector<PreviewLine>& lines = view().lines();
        qsizetype offset = 0;
        for (std::size_t i = 0; i < std::min(line, lines.size()); ++i) {
            offset += lines[i].text.size() + 1;
        }
        return int(offset);
    }

    void scrollToLineOf(int offset) {
        const std::vector<PreviewLine>& lines = view().lines();
        qsizetype start = 0;
        int line = 0;
        for (; std::size_t(line) + 1 < lines.size(); ++line) {
            const qsizetype next = start + lines[std::size_t(line)].text.size() + 1;
            if (next > offset) {
                break;
            }
            start = next;
        }
        view().verticalScrollBar()->setValue(line);
    }
};

QAccessibleInterface* PreviewAccessibleFactory(const QString& /*className*/, QObject* object) {
    if (auto* view = qobject_cast<PreviewView*>(object)) {
        return new PreviewViewAccessible(view);
    }
    return nullptr;
}

}  // namespace

void InstallPreviewAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(&PreviewAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

}  // namespace brindlewick::preview
