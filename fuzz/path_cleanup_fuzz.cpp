// PathCleanup on any text: no crash, nothing but separators is ever dropped,
// and the result has the runs the rule asks for.
#include <algorithm>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "join/path_utils.h"

using brindlewick::join::PathCleanup;

namespace {

std::string WithoutSeparators(std::string_view text, char separator) {
    std::string rest(text);
    rest.erase(std::remove(rest.begin(), rest.end(), separator), rest.end());
    return rest;
}

// The lengths of the runs of separators, in order.
std::basic_string<std::size_t> Runs(std::string_view text, char separator) {
    std::basic_string<std::size_t> runs;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] != separator) {
            ++i;
            continue;
        }
        const std::size_t end = std::min(text.find_first_not_of(separator, i), text.size());
        runs.push_back(end - i);
        i = end;
    }
    return runs;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view path(reinterpret_cast<const char*>(data), size);

    // '/': every run becomes one, so a second pass changes nothing.
    const std::string slash = PathCleanup(path, '/');
    FUZZ_REQUIRE(WithoutSeparators(slash, '/') == WithoutSeparators(path, '/'));
    FUZZ_REQUIRE(slash.find("//") == std::string::npos);
    FUZZ_REQUIRE(PathCleanup(slash, '/') == slash);
    FUZZ_REQUIRE(Runs(slash, '/').size() == Runs(path, '/').size());

    // '\': a leading run becomes exactly two, every other run of n becomes
    // n - n / 2 (pairs halved), so this one is not idempotent.
    const std::string back = PathCleanup(path, '\\');
    FUZZ_REQUIRE(WithoutSeparators(back, '\\') == WithoutSeparators(path, '\\'));
    const auto before = Runs(path, '\\');
    const auto after = Runs(back, '\\');
    FUZZ_REQUIRE(before.size() == after.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        const bool leading = i == 0 && !path.empty() && path.front() == '\\';
        FUZZ_REQUIRE(after[i] == (leading ? 2 : before[i] - before[i] / 2));
    }
    return 0;
}
