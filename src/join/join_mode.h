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
};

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
