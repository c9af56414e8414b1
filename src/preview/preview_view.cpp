/*
 * Draws the preview's lines in a fixed-pitch grid and handles selection and copying. Every
 * position is counted in columns, a tab widened to the next multiple of kTabColumns, and the width
 * of 'M' turns columns into pixels, so painting, hit testing and scroll ranges agree. The vertical
 * scroll bar's value is the first line shown and the horizontal one's the first column. A
 * selection is the range between anchor_ and cursor_ in either order; paintLine draws the text in
 * runs by span, then paintSelection shades over it.
 */
#include "preview/preview_view.h"

#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <optional>

#include "preview/preview_accessible.h"

namespace brindlewick::preview {

namespace {

constexpr int kTabColumns = 8;
constexpr int kMargin = 4;

int ColumnWidth(QChar c, qsizetype column) {
    // A tab reaches the next tab stop: at column 3 it is 5 columns wide, at column 8 it is 8 wide;
    // every other QChar is one column.
    return c == u'\t' ? int(kTabColumns - column % kTabColumns) : 1;
}

// The column where the character at `index` begins (the line's width at its end).
qsizetype ColumnOf(const QString& text, qsizetype index) {
    qsizetype columns = 0;
    // Stops at the end of the text even when `index` is larger.
    for (qsizetype i = 0; i < index && i < text.size(); ++i) {
        columns += ColumnWidth(text[i], columns);
    }
    return columns;
}

qsizetype Columns(const QString& text) {
    return ColumnOf(text, text.size());
}

// The index of the character boundary nearest to the column.
qsizetype IndexNearColumn(const QString& text, qsizetype column) {
    qsizetype at = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int width = ColumnWidth(text[i], at);
        // This is column < at + width / 2 without fractions: the boundary before a character is
        // chosen while the column is in its first half. A tab at column 0 is 8 wide, so column 3
        // gives index 0 and column 4 moves past it.
        if (column * 2 < at * 2 + width) {
            return i;
        }
        at += width;
    }
    return text.size();
}

QColor SpanBackground(const PreviewSpan& span) {
    switch (span.kind) {
        case PreviewSpan::Kind::Separator:
            return span.alternate ? QColor(0xFF, 0xD5, 0x80) : QColor(0xFF, 0xF0, 0x9A);
        case PreviewSpan::Kind::ByteOrderMark:
            return QColor(0x8E, 0x44, 0xAD);
        // Marks get no fill; paintLine draws them with a pen of their own instead.
        case PreviewSpan::Kind::Mark:
            break;
    }
    return {};
}

}  // namespace

PreviewView::PreviewView(QWidget* parent) : QAbstractScrollArea(parent) {
    InstallPreviewAccessibility();
    // All width arithmetic uses a single advance of 'M', which holds only for a fixed-pitch font.
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    viewport()->setCursor(Qt::IBeamCursor);
}

void PreviewView::setLines(std::vector<PreviewLine> lines) {
    lines_ = std::move(lines);
    // New lines may be shorter than the old ones, so the selection goes back to the start and the
    // widest line is measured again for the horizontal range.
    anchor_ = cursor_ = Place{};
    widestColumns_ = 0;
    for (const PreviewLine& line : lines_) {
        widestColumns_ = std::max(widestColumns_, Columns(line.text));
    }
    updateScrollBars();
    viewport()->update();
    emit linesChanged();
}

QString PreviewView::text() const {
    QString text;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i > 0) {
            text += u'\n';
        }
        text += lines_[i].text;
    }
    return text;
}

QString PreviewView::selectedText() const {
    // Places compare by line, then index, so a backward drag gives the same text as a forward one;
    // equal places give an empty string.
    const auto [from, to] = std::minmax(anchor_, cursor_);
    QString text;
    for (std::size_t line = from.line; line <= to.line && line < lines_.size(); ++line) {
        const QString& whole = lines_[line].text;
        const qsizetype begin = line == from.line ? from.index : 0;
        const qsizetype end = line == to.line ? to.index : whole.size();
        if (line > from.line) {
            text += u'\n';
        }
        text += whole.mid(begin, end - begin);
    }
    return text;
}

void PreviewView::selectAll() {
    if (lines_.empty()) {
        return;
    }
    anchor_ = Place{};
    // The selection ends after the last character of the last line.
    cursor_ = Place{lines_.size() - 1, lines_.back().text.size()};
    viewport()->update();
}

void PreviewView::copy() {
    if (hasSelection()) {
        emit copyRequested(selectedText());
    }
}

PreviewView::Place PreviewView::placeAt(const QPoint& point) const {
    if (lines_.empty()) {
        return {};
    }
    const QFontMetrics metrics(font());
    // A point above the viewport counts as the first row; one below the last line counts as the
    // last line.
    const int row = std::max(0, point.y()) / metrics.lineSpacing();
    const std::size_t line =
        std::min(lines_.size() - 1, std::size_t(verticalScrollBar()->value()) + std::size_t(row));
    const int columnWidth = metrics.horizontalAdvance(u'M');
    const qsizetype column =
        horizontalScrollBar()->value() +
        std::max<qsizetype>(0, (point.x() - kMargin + columnWidth / 2) / columnWidth);
    return {line, IndexNearColumn(lines_[line].text, column)};
}

void PreviewView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    cursor_ = placeAt(event->position().toPoint());
    // With Shift the anchor stays, so the click extends the current selection.
    if (!(event->modifiers() & Qt::ShiftModifier)) {
        anchor_ = cursor_;
    }
    viewport()->update();
}

void PreviewView::mouseMoveEvent(QMouseEvent* event) {
    // Only a drag with the left button held moves the cursor.
    if (!(event->buttons() & Qt::LeftButton)) {
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    cursor_ = placeAt(event->position().toPoint());
    viewport()->update();
}

void PreviewView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        copy();
    } else if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
    } else {
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void PreviewView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* copyAction = menu.addAction(tr("Copy"));
    copyAction->setShortcut(QKeySequence::Copy);
    // Copy is disabled without a selection; exec runs the menu until it is closed.
    copyAction->setEnabled(hasSelection());
    connect(copyAction, &QAction::triggered, this, &PreviewView::copy);
    QAction* selectAllAction = menu.addAction(tr("Select All"));
    selectAllAction->setShortcut(QKeySequence::SelectAll);
    connect(selectAllAction, &QAction::triggered, this, &PreviewView::selectAll);
    menu.exec(event->globalPos());
}

void PreviewView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void PreviewView::updateScrollBars() {
    const QFontMetrics metrics(font());
    // At least one row and one column, so a viewport smaller than a character still gives sane
    // ranges.
    const int rows = std::max(1, viewport()->height() / metrics.lineSpacing());
    const int columns =
        std::max(1, (viewport()->width() - 2 * kMargin) / metrics.horizontalAdvance(u'M'));
    // The range stops where the last lines fill the view: 100 lines in 20 rows scroll from 0 to
    // 80.
    verticalScrollBar()->setRange(0, std::max(0, int(lines_.size()) - rows));
    verticalScrollBar()->setPageStep(rows);
    horizontalScrollBar()->setRange(0, std::max(0, int(widestColumns_) - columns));
    horizontalScrollBar()->setPageStep(columns);
}

void PreviewView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(viewport());
    const int lineHeight = QFontMetrics(font()).lineSpacing();
    const auto first = std::size_t(verticalScrollBar()->value());
    for (std::size_t row = first; row < lines_.size(); ++row) {
        const int top = int(row - first) * lineHeight;
        // Rows below the viewport are never drawn, so the cost stays that of one screenful.
        if (top >= viewport()->height()) {
            break;
        }
        paintLine(painter, lines_[row], top);
        paintSelection(painter, row, top);
    }
}

// Draws the columns in sight, in runs of characters drawn alike.
void PreviewView::paintLine(QPainter& painter, const PreviewLine& line, int top) const {
    const QFontMetrics metrics(font());
    const int columnWidth = metrics.horizontalAdvance(u'M');
    const qsizetype firstColumn = horizontalScrollBar()->value();
    // Two extra columns cover a column cut by the viewport's right edge and rounding in the
    // division.
    const qsizetype endColumn = firstColumn + viewport()->width() / columnWidth + 2;

    QString run;
    qsizetype runColumn = 0;
    const PreviewSpan* runSpan = nullptr;
    const auto flush = [&] {
        if (run.isEmpty()) {
            return;
        }
        const int x = kMargin + int(runColumn - firstColumn) * columnWidth;
        QColor pen = palette().color(QPalette::Text);
        if (runSpan != nullptr) {
            if (const QColor background = SpanBackground(*runSpan); background.isValid()) {
                painter.fillRect(x, top, metrics.horizontalAdvance(run), metrics.lineSpacing(),
                                 background);
            }
            if (runSpan->kind == PreviewSpan::Kind::Mark) {
                pen = QColor(0x1E, 0x6F, 0xD0);
            } else if (runSpan->kind == PreviewSpan::Kind::ByteOrderMark) {
                pen = Qt::white;
            }
        }
        painter.setPen(pen);
        painter.drawText(x, top + metrics.ascent(), run);
        run.clear();
    };

    qsizetype column = 0;
    auto span = line.spans.begin();
    for (qsizetype i = 0; i < line.text.size() && column < endColumn; ++i) {
        const QChar c = line.text[i];
        const int width = ColumnWidth(c, column);
        // Characters that end before the first visible column only move the column count; a tab
        // that reaches into view is handled below.
        if (column + width <= firstColumn) {
            column += width;
            continue;
        }
        // Spans are ordered and do not overlap, so this iterator only moves forward along the
        // line.
        while (span != line.spans.end() && span->begin + span->length <= i) {
            ++span;
        }
        const PreviewSpan* inSpan = span != line.spans.end() && span->begin <= i ? &*span : nullptr;
        // A run breaks where the span changes and at each tab, which is not drawn, so the text
        // after it starts at the tab stop.
        if (inSpan != runSpan || c == u'\t') {
            flush();
        }
        if (c != u'\t') {
            if (run.isEmpty()) {
                runColumn = column;
                runSpan = inSpan;
            }
            run += c;
        }
        column += width;
    }
    flush();
}

// The selected part of a row as a shade over its text; a selection that goes
// on to the next line covers one column more, for the line's end.
void PreviewView::paintSelection(QPainter& painter, std::size_t row, int top) const {
    const auto [from, to] = std::minmax(anchor_, cursor_);
    if (from == to || row < from.line || row > to.line) {
        return;
    }
    const QString& text = lines_[row].text;
    const qsizetype begin = ColumnOf(text, row == from.line ? from.index : 0);
    // A row the selection passes through gets one extra column for its line end; the last row is
    // shaded up to the cursor only.
    const qsizetype end = row == to.line ? ColumnOf(text, to.index) : Columns(text) + 1;
    const QFontMetrics metrics(font());
    const int columnWidth = metrics.horizontalAdvance(u'M');
    const qsizetype firstColumn = horizontalScrollBar()->value();
    QColor shade = palette().color(QPalette::Highlight);
    shade.setAlpha(110);
    painter.fillRect(kMargin + int(begin - firstColumn) * columnWidth, top,
                     int(end - begin) * columnWidth, metrics.lineSpacing(), shade);
}

}  // namespace brindlewick::preview
