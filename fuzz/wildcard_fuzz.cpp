// The wildcard matcher on any name and pattern (lone surrogates included)
// agrees with a plain dynamic-programming matcher over case-folded code points.
#include <QString>
#include <cstdint>
#include <vector>

#include "filelist/wildcard.h"
#include "fuzz_check.h"

using namespace brindlewick::filelist;
using brindlewick::fuzz::ByteReader;

namespace {

// Kept short, so the reference's name × pattern table stays cheap.
constexpr qsizetype kMostUnits = 64;

QString Utf16Text(std::string_view bytes) {
    QString text;
    for (std::size_t i = 0; i + 1 < bytes.size() && text.size() < kMostUnits; i += 2) {
        auto unit = static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                          static_cast<unsigned char>(bytes[i + 1]) << 8);
        // Mostly ASCII, the wildcards among it, so that matches happen.
        if ((unit & 0x300) != 0x300) {
            unit = static_cast<char16_t>(u"*?*?.aAbBcC\u00df\u00c9\u00e9\u03a3\u03c3"[unit % 16]);
        }
        text += QChar(unit);
    }
    return text;
}

std::u32string Folded(const QString& text) {
    std::u32string codes = CodePoints(text);
    for (char32_t& code : codes) {
        code = QChar::toCaseFolded(code);
    }
    return codes;
}

bool ReferenceMatch(const QString& nameText, const QString& patternText) {
    if (patternText == u"*" || patternText == u"*.*") {
        return true;
    }
    const std::u32string name = Folded(nameText);
    const std::u32string pattern = Folded(patternText);
    // matched[j]: the name's first i code points match the pattern's first j.
    std::vector<char> matched(pattern.size() + 1, 0);
    matched[0] = 1;
    for (std::size_t j = 1; j <= pattern.size(); ++j) {
        matched[j] = matched[j - 1] && pattern[j - 1] == U'*';
    }
    for (const char32_t c : name) {
        std::vector<char> next(pattern.size() + 1, 0);
        for (std::size_t j = 1; j <= pattern.size(); ++j) {
            const char32_t p = pattern[j - 1];
            next[j] =
                p == U'*' ? (next[j - 1] || matched[j]) : (matched[j - 1] && (p == U'?' || p == c));
        }
        matched = std::move(next);
    }
    return matched[pattern.size()] != 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ByteReader in(data, size);
    const std::size_t split = in.byte();
    const QString pattern = Utf16Text(in.bytes(split));
    QString name = Utf16Text(in.rest());

    const bool matches = MatchesWildcard(name, pattern);
    FUZZ_REQUIRE(matches == ReferenceMatch(name, pattern));
    FUZZ_REQUIRE(Wildcard(pattern).matches(name) == matches);
    // Without wildcards a name matches itself in any case.
    if (!name.contains(u'*') && !name.contains(u'?')) {
        FUZZ_REQUIRE(MatchesWildcard(name, name));
        FUZZ_REQUIRE(MatchesWildcard(name.toUpper(), name) ==
                     (Folded(name.toUpper()) == Folded(name)));
    }
    return 0;
}
