#include "join/count.h"

#include <charconv>
#include <cmath>

namespace brindlewick::join {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::size_t CountDigits(std::string_view text, std::size_t from) {
    std::size_t end = from;
    while (end < text.size() && IsDigit(text[end])) {
        ++end;
    }
    return end - from;
}

// True when `number` (no sign, no blanks) is digits with an optional fraction
// and exponent; std::from_chars alone would also take "inf", "nan" and hex.
bool IsPlainDecimal(std::string_view number) {
    std::size_t position = CountDigits(number, 0);
    std::size_t mantissaDigits = position;
    if (position < number.size() && number[position] == '.') {
        const std::size_t fraction = CountDigits(number, position + 1);
        mantissaDigits += fraction;
        position += 1 + fraction;
    }
    if (mantissaDigits == 0) {
        return false;
    }
    if (position < number.size() && (number[position] == 'e' || number[position] == 'E')) {
        ++position;
        if (position < number.size() && (number[position] == '+' || number[position] == '-')) {
            ++position;
        }
        const std::size_t exponentDigits = CountDigits(number, position);
        if (exponentDigits == 0) {
            return false;
        }
        position += exponentDigits;
    }
    return position == number.size();
}

}  // namespace

std::optional<std::int32_t> ParseCount(std::string_view text) {
    std::string_view number = TrimBlanks(text);
    bool negative = false;
    if (!number.empty() && (number.front() == '+' || number.front() == '-')) {
        negative = number.front() == '-';
        number.remove_prefix(1);
    }
    if (!IsPlainDecimal(number)) {
        return std::nullopt;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size()) {
        return std::nullopt;  // out of the range of a double, far beyond 32 bits
    }
    const double rounded = std::nearbyint(negative ? -value : value);  // ties to even
    if (rounded == 0 || rounded < -2147483648.0 || rounded > 2147483647.0) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(rounded);
}

}  // namespace brindlewick::join
