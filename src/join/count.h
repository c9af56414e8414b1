#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace brindlewick::join {

// Reads the group size typed at the count prompt: optional blanks, an optional
// sign, a decimal number (3, 3.5, .5, 3.), an optional exponent (E2, e-1),
// optional blanks. The value is rounded half to even, exactly, on the decimal
// digits as written, however many there are. Answers that are not
// such a number, or that round to 0 or beyond the signed 32-bit range, give
// nothing: no join could be made with them.
std::optional<std::int32_t> ParseCount(std::string_view text);

}  // namespace brindlewick::join
