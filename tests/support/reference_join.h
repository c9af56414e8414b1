#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "join/join_mode.h"
#include "join/utf8.h"

namespace brindlewick::testing {

// What each mode writes, said as plainly as possible, one line or one
// character at a time: the engine's block-at-a-time paths must agree with it.
inline std::string ReferenceJoin(std::string_view text, const join::JoinSettings& settings) {
    using join::JoinMode;
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (settings.dropByteOrderMark && text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    const std::string_view lineBreak = settings.lfLineBreaks ? "\n" : "\r\n";
    const std::int64_t count = settings.count;
    const auto groupSize = static_cast<std::uint64_t>(count < 0 ? -count : count);
    std::uint64_t groupPosition = 0;
    std::string out;

    if (settings.mode == JoinMode::AfterEveryXCharacters) {
        // Every character is followed by the separator; CR and LF are not
        // counted, but one at the start of a group is followed by a line break.
        for (std::size_t at = 0; at < text.size();) {
            const auto* bytes = reinterpret_cast<const unsigned char*>(text.data() + at);
            const std::size_t length = join::Utf8SequenceLength(bytes, text.size() - at, true);
            const bool lineBreakByte = text[at] == '\r' || text[at] == '\n';
            out.append(text.substr(at, length));
            out += settings.separator;
            at += length;
            if (lineBreakByte ? groupPosition == 0 : ++groupPosition == groupSize) {
                groupPosition = 0;
                out += lineBreak;
            }
        }
        return out;
    }

    // Lines: every CR goes, LF ends a line, and the text after the last LF is
    // a line too, unless nothing but CRs was there at all.
    std::string withoutCarriageReturns;
    for (char byte : text) {
        if (byte != '\r') {
            withoutCarriageReturns += byte;
        }
    }
    if (withoutCarriageReturns.empty()) {
        return out;
    }
    const bool skipEmpty = settings.skipEmptyLines && settings.mode != JoinMode::UntilBlankLine;
    std::string_view rest = withoutCarriageReturns;
    for (bool more = true; more;) {
        const std::size_t end = rest.find('\n');
        more = end != std::string_view::npos;
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(more ? end + 1 : rest.size());
        if (line.empty() && skipEmpty) {
            continue;
        }
        out += line;
        out += settings.separator;
        if (settings.mode == JoinMode::EveryXLines && ++groupPosition == groupSize) {
            groupPosition = 0;
            out += lineBreak;
        } else if (settings.mode == JoinMode::UntilBlankLine && line.empty()) {
            out += lineBreak;
        }
    }
    return out;
}

}  // namespace brindlewick::testing
