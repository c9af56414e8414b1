/*
 * Turns a preview page's bytes into the lines a view draws, in one of two ways. Without marks the
 * bytes are decoded and split at each CR LF, LF or lone CR. With marks, PreviewTextOf walks the
 * page's separator spans in order and feeds MarkedLines alternately a stretch of text and one
 * separator; MarkedLines replaces line-end and tab characters with visible symbols and records the
 * spans, all in QChar offsets. Both ways first trim a character cut off by a full page.
 */
#include "preview/preview_marks.h"

#include <QStringDecoder>
#include <string_view>

#include "join/utf8.h"

using namespace Qt::StringLiterals;

namespace brindlewick::preview {

namespace {

constexpr char16_t kByteOrderMark = 0xFEFF;

// Stateless makes every call start fresh, so each piece MarkedLines hands over decodes on its own
// and a byte-order mark at the start of any piece survives as U+FEFF.
QString DecodeUtf8(std::string_view bytes) {
    // QString::fromUtf8 would drop a byte-order mark at the start.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    return decoder(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

// The longest start of `bytes` that does not end inside a UTF-8 sequence.
std::string_view WithoutCutCharacter(std::string_view bytes) {
    // For example, a page whose last two bytes begin a three-byte character loses those two bytes.
    return bytes.substr(0, bytes.size() - join::Utf8CutTailSize(bytes));
}

// The last line is always pushed, so "a\r\nb\n" gives "a", "b" and an empty line, and empty input
// gives one empty line.
std::vector<PreviewLine> PlainLines(std::string_view bytes) {
    const QString text = DecodeUtf8(bytes);
    std::vector<PreviewLine> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n' || text[i] == u'\r') {
            lines.push_back({text.mid(start, i - start), {}});
            // CR LF ends one line, not two, so the LF is skipped here.
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
                ++i;
            }
            start = i + 1;
        }
    }
    lines.push_back({text.mid(start), {}});
    return lines;
}

// Builds the marked lines one stretch of text or one separator at a time.
class MarkedLines {
public:
    // Starts with one empty line, so append can always use lines_.back().
    MarkedLines() : lines_(1) {}

    void addText(std::string_view bytes) { add(bytes, false); }
    void addSeparator(std::string_view bytes) {
        // Flipped before the separator is added, so the first separator is alternate and the shade
        // changes with each one after it.
        alternate_ = !alternate_;
        add(bytes, true);
    }
    std::vector<PreviewLine> take() { return std::move(lines_); }

private:
    void add(std::string_view bytes, bool separator) {
        // Surrogate pairs arrive as two QChars and are appended one at a time, which keeps span
        // offsets in QChars.
        for (const QChar c : DecodeUtf8(bytes)) {
            switch (c.unicode()) {
                case u'\r':
                    append(u"\u240D"_s, separator, PreviewSpan::Kind::Mark);
                    break;
                case u'\n':
                    append(u"\u240A"_s, separator, PreviewSpan::Kind::Mark);
                    // The ␊ stays at the end of the line it closes; the next character goes on a
                    // new line.
                    lines_.emplace_back();
                    break;
                case u'\t':
                    append(u"\u2192"_s, separator, PreviewSpan::Kind::Mark);
                    break;
                case kByteOrderMark:
                    append(u"[BOM]"_s, separator, PreviewSpan::Kind::ByteOrderMark);
                    break;
                default:
                    append(QString(c), separator, std::nullopt);
                    break;
            }
        }
        // A new piece never grows the last span, so two separators in a row stay two spans.
        spanOpen_ = false;
    }

    // A separator is one span; in text, each mark is a span, merged with a
    // mark right before it.
    void append(const QString& shown, bool separator, std::optional<PreviewSpan::Kind> mark) {
        PreviewLine& line = lines_.back();
        const std::optional<PreviewSpan::Kind> kind =
            separator ? std::optional(PreviewSpan::Kind::Separator) : mark;
        if (kind) {
            // A span grows only while still open, of the same kind and ending exactly at the
            // line's current end; every [BOM] starts a span of its own.
            const bool extend =
                !line.spans.empty() && spanOpen_ && line.spans.back().kind == *kind &&
                line.spans.back().begin + line.spans.back().length == line.text.size() &&
                *kind != PreviewSpan::Kind::ByteOrderMark;
            if (extend) {
                line.spans.back().length += shown.size();
            } else {
                // The span begins at the line's current length and covers what is shown, for
                // example 5 QChars for [BOM].
                line.spans.push_back({line.text.size(), shown.size(), *kind, alternate_});
            }
        }
        // A plain character in text closes the span, so marks split by text become separate spans;
        // inside a separator every character stays in its one span.
        spanOpen_ = kind.has_value() && (separator || *kind == PreviewSpan::Kind::Mark);
        line.text += shown;
    }

    std::vector<PreviewLine> lines_;
    bool alternate_ = false;
    bool spanOpen_ = false;  // the last span may grow: same separator, or marks in a row
};

}  // namespace

PreviewText PreviewTextOf(const PreviewPage& page, bool marks) {
    // Only a page that reached the size limit can end inside a character; a shorter page is the
    // whole output and is kept as it is.
    const std::string_view bytes = page.bytes.size() < kPreviewPageBytes
                                       ? std::string_view(page.bytes)
                                       : WithoutCutCharacter(page.bytes);
    if (!marks) {
        return {PlainLines(bytes), bytes.size()};
    }
    MarkedLines lines;
    std::size_t position = 0;
    for (const SeparatorSpan& span : page.separators) {
        // Spans are taken in order; one that starts in trimmed-off bytes ends the walk, and one
        // that runs past the end is clipped. With 100 bytes kept and a span [98, 103), bytes 98–99
        // become the separator and nothing follows.
        if (span.begin >= bytes.size()) {
            break;
        }
        lines.addText(bytes.substr(position, span.begin - position));
        lines.addSeparator(bytes.substr(span.begin, std::min(span.end, bytes.size()) - span.begin));
        position = std::min(span.end, bytes.size());
    }
    lines.addText(bytes.substr(position));
    // The byte count reported is that of the trimmed page.
    return {lines.take(), bytes.size()};
}

}  // namespace brindlewick::preview
