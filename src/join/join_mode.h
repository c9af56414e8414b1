#pragma once

#include <cstdint>
#include <string>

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
};

}  // namespace brindlewick::join
