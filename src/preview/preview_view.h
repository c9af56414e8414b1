#pragma once

#include <QAbstractScrollArea>
#include <QString>
#include <vector>

#include "preview/preview_marks.h"

namespace brindlewick::preview {

// A read-only view of the preview's lines that draws only what is in sight, so
// a 256 KiB line or 100,000 short ones cost no more than a screenful. The font
// is of fixed pitch: scrolling counts in lines and columns, a tab in plain
// text stops at every eighth column.
//
// Text is selected with the mouse (Shift extends) or Select All, and Copy
// (its shortcut or the context menu) announces the selection as shown, marks
// included, lines joined by LF; the owner puts it on the clipboard. A new
// text clears the selection.
class PreviewView final : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit PreviewView(QWidget* parent = nullptr);

    void setLines(std::vector<PreviewLine> lines);
    const std::vector<PreviewLine>& lines() const { return lines_; }
    // The lines joined by LF.
    QString text() const;
    // The selected part of text(); empty without a selection.
    QString selectedText() const;
    void selectAll();
    // Announces the selection, when there is one.
    void copy();

signals:
    void linesChanged();
    void copyRequested(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // A place between two characters: its line and the index of the character after it.
    struct Place {
        std::size_t line = 0;
        qsizetype index = 0;
        auto operator<=>(const Place&) const = default;
    };

    void updateScrollBars();
    void paintLine(QPainter& painter, const PreviewLine& line, int top) const;
    void paintSelection(QPainter& painter, std::size_t row, int top) const;
    Place placeAt(const QPoint& point) const;
    bool hasSelection() const { return anchor_ != cursor_; }

    std::vector<PreviewLine> lines_;
    qsizetype widestColumns_ = 0;
    Place anchor_;
    Place cursor_;
};

}  // namespace brindlewick::preview
