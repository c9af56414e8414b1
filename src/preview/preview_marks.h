#pragma once

#include <QString>
#include <vector>

#include "preview/preview_job.h"

namespace brindlewick::preview {

// A stretch of a shown line that is drawn apart from plain text.
struct PreviewSpan {
    enum class Kind {
        Separator,      // one separator, its CR, LF and tabs marked too
        Mark,           // the text's own CR (␍), LF (␊) or tab (→)
        ByteOrderMark,  // a UTF-8 byte-order mark, as [BOM]
    };
    qsizetype begin = 0;  // in QChars of the line
    qsizetype length = 0;
    Kind kind = Kind::Separator;
    // Every other separator is drawn in a second shade, so two side by side stay apart.
    bool alternate = false;
    friend bool operator==(const PreviewSpan&, const PreviewSpan&) = default;
};

struct PreviewLine {
    QString text;
    std::vector<PreviewSpan> spans;  // in order, not overlapping
    friend bool operator==(const PreviewLine&, const PreviewLine&) = default;
};

struct PreviewText {
    std::vector<PreviewLine> lines;
    std::size_t bytes = 0;  // of the page, shown as these lines
};

// The page as lines of text: UTF-8 decoded whole (a byte-order mark is text,
// at the start too) and a character cut in two by the page's size limit left
// out. Without marks CR LF, LF and CR each end a line. With marks CR shows as
// ␍, LF as ␊ before the line's end, a tab as →, a byte-order mark as [BOM],
// and every separator is a span of its own.
PreviewText PreviewTextOf(const PreviewPage& page, bool marks);

}  // namespace brindlewick::preview
