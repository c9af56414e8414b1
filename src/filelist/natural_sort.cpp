#include "filelist/natural_sort.h"

namespace brindlewick::filelist {

namespace {

// ASCII digits only: other scripts' digits sort as the characters they are.
bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

int Sign(qsizetype value) {
    return (value > 0) - (value < 0);
}

}  // namespace

int NaturalCompare(QStringView a, QStringView b) {
    qsizetype i = 0;
    qsizetype j = 0;
    // The first difference in leading zeros, kept for a tie.
    int zerosTie = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            const qsizetype zerosStartA = i;
            const qsizetype zerosStartB = j;
            while (i < a.size() && a[i] == u'0') {
                ++i;
            }
            while (j < b.size() && b[j] == u'0') {
                ++j;
            }
            const qsizetype valueStartA = i;
            const qsizetype valueStartB = j;
            while (i < a.size() && IsDigit(a[i])) {
                ++i;
            }
            while (j < b.size() && IsDigit(b[j])) {
                ++j;
            }
            // Without leading zeros, the longer run is the larger number, so
            // numbers of any length compare without overflow.
            const qsizetype lengthA = i - valueStartA;
            const qsizetype lengthB = j - valueStartB;
            if (lengthA != lengthB) {
                return Sign(lengthA - lengthB);
            }
            for (qsizetype k = 0; k < lengthA; ++k) {
                if (a[valueStartA + k] != b[valueStartB + k]) {
                    return a[valueStartA + k] < b[valueStartB + k] ? -1 : 1;
                }
            }
            if (zerosTie == 0) {
                zerosTie = Sign((valueStartA - zerosStartA) - (valueStartB - zerosStartB));
            }
            continue;
        }
        const char16_t foldedA = QChar::toCaseFolded(a[i].unicode());
        const char16_t foldedB = QChar::toCaseFolded(b[j].unicode());
        if (foldedA != foldedB) {
            return foldedA < foldedB ? -1 : 1;
        }
        ++i;
        ++j;
    }
    if (i < a.size() || j < b.size()) {
        return i < a.size() ? 1 : -1;
    }
    if (zerosTie != 0) {
        return zerosTie;
    }
    return Sign(a.compare(b, Qt::CaseSensitive));
}

}  // namespace brindlewick::filelist
