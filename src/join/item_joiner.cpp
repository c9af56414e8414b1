#include "join/item_joiner.h"

namespace brindlewick::join {

namespace {

bool IsBlank(char byte) {
    return byte == ' ' || byte == '\t';
}

std::string_view Trimmed(std::string_view line) {
    while (!line.empty() && IsBlank(line.front())) {
        line.remove_prefix(1);
    }
    while (!line.empty() && IsBlank(line.back())) {
        line.remove_suffix(1);
    }
    return line;
}

void AppendWithoutCarriageReturns(std::string& to, std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t carriageReturn = bytes.find('\r', at);
        to.append(bytes.substr(at, carriageReturn - at));
        at = carriageReturn == std::string_view::npos ? bytes.size() : carriageReturn + 1;
    }
}

}  // namespace

bool ItemRun::isNew(std::string_view item) {
    return seen_.insert(item);
}

void ItemRun::startInput() {
    itemOnLineAtStart_ = itemOnLine_;
    seenAtStart_ = seen_.size();
}

void ItemRun::takeBackInput() {
    itemOnLine_ = itemOnLineAtStart_;
    seen_.truncate(seenAtStart_);
}

ItemJoiner::ItemJoiner(const JoinSettings& settings, std::uint64_t groupSize, OutputBuffer& out,
                       ItemRun& run)
    : settings_(settings),
      out_(out),
      run_(run),
      lineBreak_(LineBreakOf(settings)),
      skipEmptyLines_(settings.skipEmptyLines && settings.mode != JoinMode::UntilBlankLine),
      groupSize_(groupSize) {}

void ItemJoiner::feed(std::string_view piece) {
    while (!piece.empty()) {
        const std::size_t lineFeed = piece.find('\n');
        std::string_view part = piece.substr(0, lineFeed);
        if (lineFeed == std::string_view::npos) {
            AppendWithoutCarriageReturns(line_, part);
            return;
        }
        piece.remove_prefix(lineFeed + 1);
        sawLineFeed_ = true;
        // Most lines lie whole in one piece with at most the CR of a CR LF:
        // those are taken where they stand.
        while (!part.empty() && part.back() == '\r') {
            part.remove_suffix(1);
        }
        if (line_.empty() && part.find('\r') == std::string_view::npos) {
            endLine(part);
            continue;
        }
        AppendWithoutCarriageReturns(line_, part);
        endLine(line_);
        line_.clear();
    }
}

void ItemJoiner::finish() {
    // The text after the last LF is a line too, unless nothing but CRs was
    // there at all; with the separator between items only, an empty one is
    // no line but the end of the one before.
    const bool lastLine =
        settings_.separatorBetween ? !line_.empty() : sawLineFeed_ || !line_.empty();
    if (lastLine) {
        endLine(line_);
    }
    line_.clear();
    sawLineFeed_ = false;
}

void ItemJoiner::endLine(std::string_view line) {
    if (settings_.trim) {
        line = Trimmed(line);
    }
    if (line.empty()) {
        if (settings_.mode == JoinMode::UntilBlankLine) {
            // Ends the group; it is no item.
            if (!settings_.separatorBetween) {
                out_.append(settings_.separator);
            }
            endOutputLine();
            return;
        }
        if (skipEmptyLines_) {
            return;
        }
    }
    if (settings_.unique && !run_.isNew(line)) {
        return;
    }
    writeItem(line);
    if (settings_.mode == JoinMode::EveryXLines && ++groupPosition_ == groupSize_) {
        groupPosition_ = 0;
        endOutputLine();
    }
}

void ItemJoiner::writeItem(std::string_view item) {
    if (settings_.separatorBetween && run_.itemOnLine()) {
        out_.append(settings_.separator);
    }
    out_.append(settings_.prefix);
    const std::string_view quote = settings_.quote;
    if (quote.empty()) {
        out_.append(item);
    } else {
        out_.append(quote);
        for (std::size_t at = 0; at < item.size();) {
            const std::size_t found = item.find(quote, at);
            if (found == std::string_view::npos) {
                out_.append(item.substr(at));
                break;
            }
            // Up to and with the quote, which then goes once more.
            out_.append(item.substr(at, found + quote.size() - at));
            out_.append(quote);
            at = found + quote.size();
        }
        out_.append(quote);
    }
    out_.append(settings_.suffix);
    if (!settings_.separatorBetween) {
        out_.append(settings_.separator);
    }
    run_.setItemOnLine(true);
}

void ItemJoiner::endOutputLine() {
    out_.append(lineBreak_);
    run_.setItemOnLine(false);
}

}  // namespace brindlewick::join
