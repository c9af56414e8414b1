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
class PreviewView final : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit PreviewView(QWidget* parent = nullptr);

    void setLines(std::vector<PreviewLine> lines);
    const std::vector<PreviewLine>& lines() const { return lines_; }
    // The lines joined by LF.
    QString text() const;

signals:
    void linesChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateScrollBars();
    void paintLine(QPainter& painter, const PreviewLine& line, int top) const;

    std::vector<PreviewLine> lines_;
    qsizetype widestColumns_ = 0;
};

}  // namespace brindlewick::preview
