#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <string>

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

private:
    std::u32string pattern_;
    bool everything_ = false;
};

// Sorts names the way NTFS orders a folder: ordinal comparison of the
// upper-cased names, so the same tree gives the same list on every platform.
// Names equal but for case keep a fixed order by their own code units.
void SortLikeNtfs(QStringList& names);

}  // namespace brindlewick::filelist
