#include "preview/preview_view.h"

#include <QFontDatabase>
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
    return c == u'\t' ? int(kTabColumns - column % kTabColumns) : 1;
}

qsizetype Columns(const QString& text) {
    qsizetype columns = 0;
    for (const QChar c : text) {
        columns += ColumnWidth(c, columns);
    }
    return columns;
}

QColor SpanBackground(const PreviewSpan& span) {
    switch (span.kind) {
        case PreviewSpan::Kind::Separator:
            return span.alternate ? QColor(0xFF, 0xD5, 0x80) : QColor(0xFF, 0xF0, 0x9A);
        case PreviewSpan::Kind::ByteOrderMark:
            return QColor(0x8E, 0x44, 0xAD);
        case PreviewSpan::Kind::Mark:
            break;
    }
    return {};
}

}  // namespace

PreviewView::PreviewView(QWidget* parent) : QAbstractScrollArea(parent) {
    InstallPreviewAccessibility();
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
}

void PreviewView::setLines(std::vector<PreviewLine> lines) {
    lines_ = std::move(lines);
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

void PreviewView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void PreviewView::updateScrollBars() {
    const QFontMetrics metrics(font());
    const int rows = std::max(1, viewport()->height() / metrics.lineSpacing());
    const int columns =
        std::max(1, (viewport()->width() - 2 * kMargin) / metrics.horizontalAdvance(u'M'));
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
        if (top >= viewport()->height()) {
            break;
        }
        paintLine(painter, lines_[row], top);
    }
}

// Draws the columns in sight, in runs of characters drawn alike.
void PreviewView::paintLine(QPainter& painter, const PreviewLine& line, int top) const {
    const QFontMetrics metrics(font());
    const int columnWidth = metrics.horizontalAdvance(u'M');
    const qsizetype firstColumn = horizontalScrollBar()->value();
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
        if (column + width <= firstColumn) {
            column += width;
            continue;
        }
        while (span != line.spans.end() && span->begin + span->length <= i) {
            ++span;
        }
        const PreviewSpan* inSpan = span != line.spans.end() && span->begin <= i ? &*span : nullptr;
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

}  // namespace brindlewick::preview
