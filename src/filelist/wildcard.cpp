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

// Backtracks only to the last "*", so a match costs at most names × pattern.
bool Match(const std::u32string& name, const std::u32string& pattern) {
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

bool MatchesWildcard(QStringView name, QStringView pattern) {
    return Wildcard(pattern).matches(name);
}

void SortLikeNtfs(QStringList& names) {
    // Upper-cased unit by unit with the simple mapping, as the NTFS table
    // does; no copies are made, so sorting costs no allocation per name.
    const auto upperLess = [](const QString& a, const QString& b) {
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
        return QString::compare(a, b, Qt::CaseSensitive) < 0;
    };
    std::sort(names.begin(), names.end(), upperLess);
}

}  // namespace brindlewick::filelist
