#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brindlewick::join {

// The index of the mode in the window's drop-down; the values are stable.
enum class JoinMode : int {
    AllLinesIntoOne = 0,
    EveryXLines = 1,
    AfterEveryXCharacters = 2,
    UntilBlankLine = 3,
};

constexpr bool UsesCount(JoinMode mode) {
    return mode == JoinMode::EveryXLines || mode == JoinMode::AfterEveryXCharacters;
}

struct JoinSettings {
    JoinMode mode = JoinMode::AllLinesIntoOne;
    std::string separator;
    // Group size for the counting modes; its sign does not matter. Must not be
    // 0 in those modes, ignored in the others.
    std::int32_t count = 0;
    // The line break written is LF instead of CR LF (modes 1, 2 and 3).
    bool lfLineBreaks = false;
    // A UTF-8 byte-order mark at the start of the text is not copied (nor
    // counted in mode 2), as if it were not there.
    bool dropByteOrderMark = false;
    // Modes 0 and 1: a line with nothing but CRs in it is passed over as if
    // absent: no separator, not counted. Modes 2 and 3 ignore it, as blank
    // lines are what mode 3 joins by.
    bool skipEmptyLines = false;
    // An input that starts with a UTF-16 byte-order mark (LE or BE) is
    // decoded and joined as UTF-8, the mark left out; other inputs are bytes.
    bool convertUtf16 = false;

    // Item options, for modes 0, 1 and 3 (the engine refuses them in mode 2,
    // which has no lines). An item is a line left after the options that
    // remove lines; in mode 3 the empty line that ends a group is none.
    // The separator goes only between two items on the same output line,
    // never after the last, and a text ending in a line break has no empty
    // item after it.
    bool separatorBetween = false;
    // Spaces and tabs are taken off both ends of each line first.
    bool trim = false;
    // Wrapped around each item, each one inside it doubled; empty for none.
    std::string quote{};
    // Written before and after each item, outside the quotes.
    std::string prefix{};
    std::string suffix{};
    // An item equal to an earlier one of the same run is dropped, separator
    // and all. Memory grows with the number of distinct items.
    bool unique = false;

    // Any mode: before each input, a line of its own made of this template,
    // with {name} and {path} replaced (see HeaderLine). None when not set.
    std::optional<std::string> header{};
};

// Whether any item option is on, so the lines go one at a time.
inline bool HasItemOptions(const JoinSettings& settings) {
    return settings.separatorBetween || settings.trim || settings.unique ||
           !settings.quote.empty() || !settings.prefix.empty() || !settings.suffix.empty();
}

// The line break the settings write: CR LF, or LF alone.
inline std::string_view LineBreakOf(const JoinSettings& settings) {
    return settings.lfLineBreaks ? "\n" : "\r\n";
}

// How each mode is named: `name` on the command line, `caption` in the window.
struct JoinModeInfo {
    JoinMode mode;
    std::string_view name;
    std::string_view caption;
};

// Every mode, at the index of its value, so the window's drop-down, the
// command line and the engine cannot disagree.
inline constexpr std::array<JoinModeInfo, 4> kJoinModes{{
    {JoinMode::AllLinesIntoOne, "all-lines", "Join all lines into one long line"},
    {JoinMode::EveryXLines, "every-x-lines", "Join every x number of lines"},
    {JoinMode::AfterEveryXCharacters, "every-x-chars", "Join after every x characters"},
    {JoinMode::UntilBlankLine, "until-blank-line", "Join until every blank line"},
}};

static_assert([] {
    for (std::size_t i = 0; i < kJoinModes.size(); ++i) {
        if (static_cast<std::size_t>(kJoinModes[i].mode) != i) {
            return false;
        }
    }
    return true;
}());

// The mode at a drop-down index, or nothing outside 0..3.
constexpr std::optional<JoinMode> JoinModeAt(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= kJoinModes.size()) {
        return std::nullopt;
    }
    return kJoinModes[static_cast<std::size_t>(index)].mode;
}

}  // namespace brindlewick::join
