#include "filelist/wildcard.h"

#include <algorithm>

namespace brindlewick::filelist {

namespace {

// Simple case folding per code point, as the comparison of names ignores case.
std::u32string Folded(QStringView text) {
    std::u32string codes = CodePoints(text);
    for (char32_t& code : codes) {
        code = QChar::toCaseFolded(code);
    }
    return codes;
}

// An ASCII name's units case-folded, as Folded gives them, without a copy.
template <typename Unit>
struct FoldedAscii {
    std::basic_string_view<Unit> units;
    std::size_t size() const { return units.size(); }
    char32_t operator[](std::size_t i) const {
        const auto unit = static_cast<char32_t>(units[i]);
        return unit >= U'A' && unit <= U'Z' ? unit + (U'a' - U'A') : unit;
    }
};

// Backtracks only to the last "*", so a match costs at most names × pattern.
template <typename Name>
bool Match(const Name& name, const std::u32string& pattern) {
    std::size_t n = 0;
    std::size_t p = 0;
    std::size_t starAt = std::u32string::npos;
    std::size_t starName = 0;
    while (n < name.size()) {
        // A "*" is a wildcard first, even where the name holds a "*" of its own.
        if (p < pattern.size() && pattern[p] == U'*') {
            starAt = p++;
            starName = n;
        } else if (p < pattern.size() && (pattern[p] == U'?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (starAt != std::u32string::npos) {
            p = starAt + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == U'*') {
        ++p;
    }
    return p == pattern.size();
}

// Upper-cased, then the shorter first, then by the units: NtfsLess, where the
// only units that change are "a" to "z".
template <typename Unit>
bool AsciiNtfsLess(std::basic_string_view<Unit> a, std::basic_string_view<Unit> b) {
    const auto upper = [](Unit unit) {
        return unit >= 'a' && unit <= 'z' ? unit - 'a' + 'A' : unit;
    };
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const auto ua = upper(a[i]);
        const auto ub = upper(b[i]);
        if (ua != ub) {
            return ua < ub;
        }
    }
    if (a.size() != b.size()) {
        return a.size() < b.size();
    }
    return a < b;
}

}  // namespace

std::u32string CodePoints(QStringView text) {
    std::u32string codes;
    codes.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            codes.push_back(QChar::surrogateToUcs4(c, text[i + 1]));
            ++i;
        } else {
            codes.push_back(c.unicode());
        }
    }
    return codes;
}

Wildcard::Wildcard(QStringView pattern)
    : pattern_(Folded(pattern)), everything_(pattern == u"*.*" || pattern == u"*") {}

bool Wildcard::matches(QStringView name) const {
    return everything_ || Match(Folded(name), pattern_);
}

bool Wildcard::matchesAscii(std::string_view name) const {
    return everything_ || Match(FoldedAscii<char>{name}, pattern_);
}

bool Wildcard::matchesAscii(std::wstring_view name) const {
    return everything_ || Match(FoldedAscii<wchar_t>{name}, pattern_);
}

bool MatchesWildcard(QStringView name, QStringView pattern) {
    return Wildcard(pattern).matches(name);
}

bool NtfsLess(QStringView a, QStringView b) {
    // Upper-cased unit by unit with the simple mapping, as the NTFS table
    // does; no copies are made, so sorting costs no allocation per name.
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t ua = QChar::toUpper(a[i].unicode());
        const char16_t ub = QChar::toUpper(b[i].unicode());
        if (ua != ub) {
            return ua < ub;
        }
    }
    if (a.size() != b.size()) {
        return a.size() < b.size();
    }
    return a.compare(b, Qt::CaseSensitive) < 0;
}

bool NtfsLessAscii(std::string_view a, std::string_view b) {
    return AsciiNtfsLess(a, b);
}

bool NtfsLessAscii(std::wstring_view a, std::wstring_view b) {
    return AsciiNtfsLess(a, b);
}

void SortLikeNtfs(QStringList& names) {
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return NtfsLess(a, b); });
}

}  // namespace brindlewick::filelist
