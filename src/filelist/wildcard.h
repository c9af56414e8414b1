#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <string>
#include <string_view>

namespace brindlewick::filelist {

// The code points of a text; a lone surrogate stands for itself.
std::u32string CodePoints(QStringView text);

// Matches a file name against a wildcard pattern the way the folder listing
// does, ignoring case: "*" is any run of characters (also none), "?" is one
// character, and "*.*" matches every name, with or without a dot.
bool MatchesWildcard(QStringView name, QStringView pattern);

// A pattern prepared once for many names.
class Wildcard {
public:
    explicit Wildcard(QStringView pattern);
    bool matches(QStringView name) const;
    // The same for a name of ASCII characters only, given as its units, so a
    // folder's listing needs no text per name to be matched.
    bool matchesAscii(std::string_view name) const;
    bool matchesAscii(std::wstring_view name) const;

private:
    std::u32string pattern_;
    bool everything_ = false;
};

// Sorts names the way NTFS orders a folder: ordinal comparison of the
// upper-cased names, so the same tree gives the same list on every platform.
// Names equal but for case keep a fixed order by their own code units.
void SortLikeNtfs(QStringList& names);
// The order SortLikeNtfs sorts by.
bool NtfsLess(QStringView a, QStringView b);
// The same order for names of ASCII characters only, given as their units.
bool NtfsLessAscii(std::string_view a, std::string_view b);
bool NtfsLessAscii(std::wstring_view a, std::wstring_view b);

}  // namespace brindlewick::filelist
