// The count parser on any text: no crash, and what it accepts is a count a
// join can use and reads the same however it is written.
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "join/count.h"

using brindlewick::join::ParseCount;

namespace {

// The pieces one after the other (appended, which also keeps gcc's
// -Wrestrict false positive on string concatenation away).
std::string Joined(std::initializer_list<std::string_view> pieces) {
    std::string text;
    for (const std::string_view piece : pieces) {
        text.append(piece);
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::int32_t> count = ParseCount(text);
    // Blanks around the number do not change it.
    FUZZ_REQUIRE(ParseCount(Joined({" \t", text, "\t "})) == count);
    if (!count) {
        return 0;
    }
    FUZZ_REQUIRE(*count != 0);
    // The value written plainly reads back as itself.
    FUZZ_REQUIRE(ParseCount(std::to_string(*count)) == count);
    // The sign only turns the value round: rounding is on the magnitude, and
    // only -2147483648 has no positive twin.
    const std::size_t first = text.find_first_not_of(" \t");
    const char lead = text[first];
    if (lead != '-' && lead != '+') {
        FUZZ_REQUIRE(ParseCount(Joined({"+", text.substr(first)})) == count);
        FUZZ_REQUIRE(ParseCount(Joined({"-", text.substr(first)})) == -*count);
    } else if (lead == '-' && *count != INT32_MIN) {
        FUZZ_REQUIRE(ParseCount(text.substr(first + 1)) == -*count);
    }
    return 0;
}
