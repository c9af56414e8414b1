#include "join/count.h"

#include <cstdint>
#include <string>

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

std::string_view TakeDigits(std::string_view& text) {
    std::size_t end = 0;
    while (end < text.size() && IsDigit(text[end])) {
        ++end;
    }
    const std::string_view digits = text.substr(0, end);
    text.remove_prefix(end);
    return digits;
}

// Far beyond any exponent that could still matter, and far from overflowing
// when the position of the decimal point is added.
constexpr std::int64_t kExponentLimit = std::int64_t{1} << 40;

// The number as its significant digits with the decimal point placed `point`
// digits after the first of them: 0.d1 d2 d3 ... times ten to the `point`.
struct Decimal {
    std::string digits;  // no leading zeros; empty for zero
    std::int64_t point = 0;
};

// Reads digits with an optional fraction and exponent, as written; nothing
// when the text is anything else ("inf", hexadecimal, a lone point).
std::optional<Decimal> ReadDecimal(std::string_view text) {
    const std::string_view whole = TakeDigits(text);
    std::string_view fraction;
    if (!text.empty() && text.front() == '.') {
        text.remove_prefix(1);
        fraction = TakeDigits(text);
    }
    if (whole.empty() && fraction.empty()) {
        return std::nullopt;
    }
    std::int64_t exponent = 0;
    if (!text.empty() && (text.front() == 'e' || text.front() == 'E')) {
        text.remove_prefix(1);
        bool negative = false;
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
            negative = text.front() == '-';
            text.remove_prefix(1);
        }
        const std::string_view digits = TakeDigits(text);
        if (digits.empty()) {
            return std::nullopt;
        }
        for (const char digit : digits) {
            if (exponent < kExponentLimit) {
                exponent = exponent * 10 + (digit - '0');
            }
        }
        if (negative) {
            exponent = -exponent;
        }
    }
    if (!text.empty()) {
        return std::nullopt;
    }
    Decimal decimal;
    decimal.digits.reserve(whole.size() + fraction.size());
    decimal.digits.append(whole).append(fraction);
    const std::size_t leadingZeros = decimal.digits.find_first_not_of('0');
    if (leadingZeros == std::string::npos) {
        return Decimal{};
    }
    decimal.digits.erase(0, leadingZeros);
    // A text too long to count in 64 bits cannot be read into memory either.
    decimal.point = static_cast<std::int64_t>(whole.size()) -
                    static_cast<std::int64_t>(leadingZeros) + exponent;
    return decimal;
}

// The magnitude rounded half to even on the decimal digits themselves, or
// nothing when it exceeds `limit`.
std::optional<std::uint64_t> RoundToWhole(const Decimal& decimal, std::uint64_t limit) {
    if (decimal.digits.empty() || decimal.point < 0) {
        return 0;  // below 0.1
    }
    // Ten digits reach past 2^31; more cannot come back under any limit here.
    if (decimal.point > 10) {
        return std::nullopt;
    }
    const std::size_t wholeDigits = static_cast<std::size_t>(decimal.point);
    std::uint64_t whole = 0;
    for (std::size_t i = 0; i < wholeDigits; ++i) {
        whole = whole * 10 +
                static_cast<std::uint64_t>(i < decimal.digits.size() ? decimal.digits[i] - '0' : 0);
    }
    if (wholeDigits < decimal.digits.size()) {
        const char first = decimal.digits[wholeDigits];
        const bool beyondHalf =
            decimal.digits.find_first_not_of('0', wholeDigits + 1) != std::string::npos;
        if (first > '5' || (first == '5' && (beyondHalf || whole % 2 == 1))) {
            ++whole;
        }
    }
    if (whole > limit) {
        return std::nullopt;
    }
    return whole;
}

}  // namespace

std::optional<std::int32_t> ParseCount(std::string_view text) {
    std::string_view number = TrimBlanks(text);
    bool negative = false;
    if (!number.empty() && (number.front() == '+' || number.front() == '-')) {
        negative = number.front() == '-';
        number.remove_prefix(1);
    }
    const std::optional<Decimal> decimal = ReadDecimal(number);
    if (!decimal) {
        return std::nullopt;
    }
    const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
    const std::optional<std::uint64_t> magnitude = RoundToWhole(*decimal, limit);
    if (!magnitude || *magnitude == 0) {
        return std::nullopt;
    }
    const std::int64_t value =
        negative ? -static_cast<std::int64_t>(*magnitude) : static_cast<std::int64_t>(*magnitude);
    return static_cast<std::int32_t>(value);
}

}  // namespace brindlewick::join
