#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "join/join_mode.h"
#include "join/utf8.h"

namespace brindlewick::testing {

// UTF-16 code units to UTF-8, one unit at a time: a surrogate without its
// partner is U+FFFD, and so is an odd byte at the end.
inline std::string ReferenceUtf16ToUtf8(std::string_view units, bool bigEndian) {
    const auto unitAt = [&](std::size_t at) {
        const auto first = static_cast<unsigned char>(units[at]);
        const auto second = static_cast<unsigned char>(units[at + 1]);
        return static_cast<char32_t>(bigEndian ? first << 8 | second : second << 8 | first);
    };
    const auto isHigh = [](char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; };
    const auto isLow = [](char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; };
    std::string out;
    const auto put = [&](char32_t character) {
        if (character < 0x80) {
            out += static_cast<char>(character);
        } else if (character < 0x800) {
            out += static_cast<char>(0xC0 | character >> 6);
            out += static_cast<char>(0x80 | (character & 0x3F));
        } else if (character < 0x10000) {
            out += static_cast<char>(0xE0 | character >> 12);
            out += static_cast<char>(0x80 | (character >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (character & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | character >> 18);
            out += static_cast<char>(0x80 | (character >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (character >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (character & 0x3F));
        }
    };
    std::size_t at = 0;
    for (; at + 2 <= units.size(); at += 2) {
        const char32_t unit = unitAt(at);
        if (isHigh(unit) && at + 4 <= units.size() && isLow(unitAt(at + 2))) {
            put(0x10000 + ((unit - 0xD800) << 10) + (unitAt(at + 2) - 0xDC00));
            at += 2;
        } else if (isHigh(unit) || isLow(unit)) {
            put(0xFFFD);
        } else {
            put(unit);
        }
    }
    if (at < units.size()) {
        put(0xFFFD);
    }
    return out;
}

// What the item options remember over a run.
struct ReferenceRun {
    bool itemOnLine = false;  // an item stands on the output line
    std::set<std::string> seen;
};

// What each mode writes, said as plainly as possible, one line or one
// character at a time: the engine's block-at-a-time paths must agree with it.
// The text is one input of the run `run` is the state of.
inline std::string ReferenceJoin(std::string_view text, const join::JoinSettings& settings,
                                 ReferenceRun& run) {
    using join::JoinMode;
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // A UTF-16 input's mark is its byte-order mark: what follows is text.
    std::string decoded;
    const bool littleEndian = text.starts_with("\xFF\xFE");
    if (settings.convertUtf16 && (littleEndian || text.starts_with("\xFE\xFF"))) {
        decoded = ReferenceUtf16ToUtf8(text.substr(2), !littleEndian);
        text = decoded;
    } else if (settings.dropByteOrderMark && text.starts_with(kByteOrderMark)) {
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
    std::vector<std::string> lines(1);
    for (char byte : withoutCarriageReturns) {
        if (byte == '\n') {
            lines.emplace_back();
        } else {
            lines.back() += byte;
        }
    }
    const bool skipEmpty = settings.skipEmptyLines && settings.mode != JoinMode::UntilBlankLine;
    if (!join::HasItemOptions(settings)) {
        for (const std::string& line : lines) {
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

    // Items: what is left of each line after trimming, skipping and dropping
    // repeats. With the separator between items only, a text that ends in a
    // line break has no empty item after it.
    const bool between = settings.separatorBetween;
    if (between && lines.back().empty()) {
        lines.pop_back();
    }
    for (std::string line : lines) {
        if (settings.trim) {
            while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
                line.erase(0, 1);
            }
            while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) {
                line.pop_back();
            }
        }
        if (line.empty() && settings.mode == JoinMode::UntilBlankLine) {
            // Not an item: it ends the output line.
            if (!between) {
                out += settings.separator;
            }
            out += lineBreak;
            run.itemOnLine = false;
            continue;
        }
        if (line.empty() && skipEmpty) {
            continue;
        }
        if (settings.unique) {
            if (run.seen.contains(line)) {
                continue;
            }
            run.seen.insert(line);
        }
        if (between && run.itemOnLine) {
            out += settings.separator;
        }
        out += settings.prefix;
        if (settings.quote.empty()) {
            out += line;
        } else {
            out += settings.quote;
            for (std::size_t at = 0; at < line.size();) {
                if (line.compare(at, settings.quote.size(), settings.quote) == 0) {
                    out += settings.quote;
                    out += settings.quote;
                    at += settings.quote.size();
                } else {
                    out += line[at++];
                }
            }
            out += settings.quote;
        }
        out += settings.suffix;
        if (!between) {
            out += settings.separator;
        }
        run.itemOnLine = true;
        if (settings.mode == JoinMode::EveryXLines && ++groupPosition == groupSize) {
            groupPosition = 0;
            out += lineBreak;
            run.itemOnLine = false;
        }
    }
    return out;
}

// One text joined as a run of its own.
inline std::string ReferenceJoin(std::string_view text, const join::JoinSettings& settings) {
    ReferenceRun run;
    return ReferenceJoin(text, settings, run);
}

struct ReferenceInput {
    std::string path;  // as listed
    std::string text;
};

// Several inputs joined in one run, each headed by its header line when asked.
inline std::string ReferenceJoinRun(const std::vector<ReferenceInput>& inputs,
                                    const join::JoinSettings& settings) {
    const std::string_view lineBreak = settings.lfLineBreaks ? "\n" : "\r\n";
    ReferenceRun run;
    std::string out;
    for (const ReferenceInput& input : inputs) {
        if (settings.header) {
            // On a line of its own; {name} is what follows the last slash.
            if (!out.empty() && out.back() != '\n') {
                out += lineBreak;
            }
            const std::string name = input.path.substr(input.path.rfind('/') + 1);
            const std::string& pattern = *settings.header;
            for (std::size_t at = 0; at < pattern.size();) {
                if (pattern.compare(at, 6, "{name}") == 0) {
                    out += name;
                    at += 6;
                } else if (pattern.compare(at, 6, "{path}") == 0) {
                    out += input.path;
                    at += 6;
                } else {
                    out += pattern[at++];
                }
            }
            out += lineBreak;
            run.itemOnLine = false;
        }
        out += ReferenceJoin(input.text, settings, run);
    }
    return out;
}

}  // namespace brindlewick::testing
