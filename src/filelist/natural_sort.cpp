#include "filelist/natural_sort.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace brindlewick::filelist {

namespace {

// ASCII digits only: other scripts' digits sort as the characters they are.
bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

int Sign(qsizetype value) {
    return (value > 0) - (value < 0);
}

// QChar::toCaseFolded, without the call for the ASCII most paths are made of.
char16_t Folded(char16_t c) {
    if (c < 0x80) {
        return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
    }
    return QChar::toCaseFolded(c);
}

// Writes a 16-bit unit high byte first, so memcmp orders keys unit by unit.
char* PutUnit(char* out, char16_t unit) {
    out[0] = char(unit >> 8);
    out[1] = char(unit & 0xFF);
    return out + 2;
}

// A key whose byte order is NaturalCompare's order before its ties: equal keys
// leave the leading zeros and the exact text to decide. A character is its
// case-folded unit. A run of digits is a length and its digits without leading
// zeros; the length is one unit from '0' to '8', or '9' and the length itself,
// so a run still meets any other character the way a digit does, and a
// shorter run comes first. At most two units a character, as for "x1".
void AppendKey(std::string& key, QStringView name) {
    const std::size_t start = key.size();
    key.resize(start + 4 * std::size_t(name.size()));
    char* out = key.data() + start;
    qsizetype i = 0;
    while (i < name.size()) {
        if (!IsDigit(name[i])) {
            out = PutUnit(out, Folded(name[i].unicode()));
            ++i;
            continue;
        }
        while (i < name.size() && name[i] == u'0') {
            ++i;
        }
        const qsizetype valueStart = i;
        while (i < name.size() && IsDigit(name[i])) {
            ++i;
        }
        // A path has far fewer than 65,535 digits in a row.
        const auto length = char16_t(std::min<qsizetype>(i - valueStart, 0xFFFF));
        if (length < 9) {
            out = PutUnit(out, char16_t(u'0' + length));
        } else {
            out = PutUnit(out, u'9');
            out = PutUnit(out, length);
        }
        for (qsizetype k = valueStart; k < i; ++k) {
            out = PutUnit(out, name[k].unicode());
        }
    }
    key.resize(std::size_t(out - key.data()));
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

std::vector<int> NaturalOrder(int count, const std::function<QStringView(int)>& nameAt) {
    // One buffer for every key: a million small strings would cost more
    // memory than their text.
    std::vector<QStringView> names;
    names.reserve(std::size_t(count));
    std::size_t textLength = 0;
    for (int row = 0; row < count; ++row) {
        names.push_back(nameAt(row));
        textLength += std::size_t(names.back().size());
    }
    std::string keys;
    keys.reserve(2 * textLength + 64 + 4 * 4096);
    std::vector<std::size_t> offsets;
    offsets.reserve(std::size_t(count) + 1);
    for (const QStringView name : names) {
        offsets.push_back(keys.size());
        AppendKey(keys, name);
    }
    offsets.push_back(keys.size());
    // The names of a list mostly share their folders: what every key begins
    // with decides nothing, and after it the first bytes decide most pairs.
    std::size_t shared = count > 0 ? offsets[1] : 0;
    for (int row = 1; row < count && shared > 0; ++row) {
        const std::size_t length = offsets[std::size_t(row) + 1] - offsets[std::size_t(row)];
        shared = std::min(shared, length);
        const char* a = keys.data();
        const char* b = keys.data() + offsets[std::size_t(row)];
        shared = std::size_t(std::mismatch(a, a + shared, b).first - a);
    }
    struct Entry {
        std::uint64_t head;  // the next 8 bytes after the shared ones, as a number
        std::size_t rest;    // where the bytes after those start
        std::uint32_t restLength;
        int row;
    };
    std::vector<Entry> entries;
    entries.reserve(std::size_t(count));
    for (int row = 0; row < count; ++row) {
        const std::size_t begin = offsets[std::size_t(row)] + shared;
        const std::size_t end = offsets[std::size_t(row) + 1];
        const std::size_t headLength = std::min<std::size_t>(8, end - begin);
        std::uint64_t head = 0;
        for (std::size_t k = 0; k < 8; ++k) {
            head = (head << 8) | (k < headLength ? std::uint8_t(keys[begin + k]) : 0);
        }
        entries.push_back({head, begin + headLength, std::uint32_t(end - begin - headLength), row});
    }
    const char* const base = keys.data();
    // A key that ends early pads its head with zeros, so equal heads still
    // need the rest, where the shorter key comes first; the row breaks the
    // last ties, so the order is stable without a stable sort.
    std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        if (a.head != b.head) {
            return a.head < b.head;
        }
        const int order =
            std::memcmp(base + a.rest, base + b.rest, std::min(a.restLength, b.restLength));
        if (order != 0) {
            return order < 0;
        }
        if (a.restLength != b.restLength) {
            return a.restLength < b.restLength;
        }
        const QStringView nameA = names[std::size_t(a.row)];
        const QStringView nameB = names[std::size_t(b.row)];
        // A list often holds the same path more than once.
        if (nameA == nameB) {
            return a.row < b.row;
        }
        return NaturalCompare(nameA, nameB) < 0;
    });
    std::vector<int> rows;
    rows.reserve(entries.size());
    for (const Entry& entry : entries) {
        rows.push_back(entry.row);
    }
    return rows;
}

}  // namespace brindlewick::filelist
