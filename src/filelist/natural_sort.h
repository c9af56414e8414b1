#pragma once

#include <QStringView>

#include <functional>
#include <vector>

namespace brindlewick::filelist {

// The order people expect of names: runs of digits compare by their value
// (file2 before file10, however long the run), everything else by its
// case-folded character. Ties go to fewer leading zeros, then to the exact
// text, so the order is total and a sort gives the same result every time.
// Negative, zero or positive as `a` sorts before, with or after `b`.
int NaturalCompare(QStringView a, QStringView b);

inline bool NaturalLess(QStringView a, QStringView b) {
    return NaturalCompare(a, b) < 0;
}

// The rows 0 to count - 1 in the natural order of their names, equal names in
// their old order. Each name's sort key is made once, so a long list costs
// cheap key comparisons rather than n log n passes of NaturalCompare.
std::vector<int> NaturalOrder(int count, const std::function<QStringView(int)>& nameAt);

}  // namespace brindlewick::filelist
