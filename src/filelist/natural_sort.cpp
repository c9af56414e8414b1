#include "filelist/natural_sort.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "filelist/two_halves.h"

namespace brindlewick::filelist {

namespace {

// ASCII digits only: other scripts' digits sort as the characters they are.
bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

bool IsDigit(QChar c) {
    return IsDigit(c.unicode());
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

// Writes a 16-bit unit as UTF-8 would write that code point (a lone
// surrogate too): byte order is the order of the units, and the ASCII most
// paths are made of takes one byte.
char* PutUnit(char* out, char16_t unit) {
    if (unit < 0x80) {
        *out++ = char(unit);
    } else if (unit < 0x800) {
        *out++ = char(0xC0 | (unit >> 6));
        *out++ = char(0x80 | (unit & 0x3F));
    } else {
        *out++ = char(0xE0 | (unit >> 12));
        *out++ = char(0x80 | ((unit >> 6) & 0x3F));
        *out++ = char(0x80 | (unit & 0x3F));
    }
    return out;
}

// A key whose byte order is NaturalCompare's order before its ties: equal keys
// leave the leading zeros and the exact text to decide. A character is its
// case-folded unit. A run of digits is a length and its digits without leading
// zeros; the length is one unit from '0' to '8', or '9' and the length itself,
// so a run still meets any other character the way a digit does, and a
// shorter run comes first. At most three bytes a character.
// Writes the key to `out`, which has room for three bytes a character, and
// returns its end.
char* PutKey(char* out, QStringView name) {
    const char16_t* units = name.utf16();
    const qsizetype size = name.size();
    qsizetype i = 0;
    while (i < size) {
        if (!IsDigit(units[i])) {
            out = PutUnit(out, Folded(units[i]));
            ++i;
            continue;
        }
        while (i < size && units[i] == u'0') {
            ++i;
        }
        const qsizetype valueStart = i;
        while (i < size && IsDigit(units[i])) {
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
            out = PutUnit(out, units[k]);
        }
    }
    return out;
}

// The keys of a run of names, one after the other in one buffer: a million
// small strings would cost more memory than their text. Each name is written
// to a scratch buffer first, so the keys take what they need, not three bytes
// a character.
struct KeyBlock {
    static constexpr std::ptrdiff_t kAhead = 8;

    std::string keys;
    // Where each key starts, and one past the last.
    std::vector<std::size_t> offsets;

    void build(const QStringView* first, const QStringView* last) {
        std::size_t textLength = 0;
        std::size_t longest = 0;
        for (const QStringView* name = first; name != last; ++name) {
            textLength += std::size_t(name->size());
            longest = std::max(longest, std::size_t(name->size()));
        }
        keys.reserve(textLength + textLength / 2 + 64);
        offsets.reserve(std::size_t(last - first) + 1);
        std::string scratch(3 * longest, '\0');
        for (const QStringView* name = first; name != last; ++name) {
            // The names lie scattered in memory.
            if (last - name > kAhead) {
                Prefetch(name[kAhead].utf16());
            }
            offsets.push_back(keys.size());
            const char* end = PutKey(scratch.data(), *name);
            keys.append(scratch.data(), std::size_t(end - scratch.data()));
        }
        offsets.push_back(keys.size());
    }
};

// 24 bytes, as the sort moves a million of them about: a key is never near
// 4 GiB long.
struct KeyEntry {
    std::uint64_t head;  // 8 bytes of the key from the depth being sorted on
    const char* key;
    std::uint32_t length;
    int row;
};

struct KeySort {
    const std::vector<QStringView>& names;
};

using KeyIterator = std::vector<KeyEntry>::iterator;

// Sorts entries whose keys agree up to `depth` by the 8 bytes from there, then
// each group that still agrees by the next 8, and so on: each key is read a
// few bytes at a time, in order, instead of from its start at every
// comparison. Keys that end first come first; whole equal keys leave the tie
// to the names, and the row breaks the last, so the order is stable.
void SortKeys(const KeySort& sort, KeyIterator first, KeyIterator last, std::size_t depth) {
    // How many of the head's bytes are the key's, the rest being zeros.
    const auto headLength = [depth](const KeyEntry& entry) {
        return std::min<std::size_t>(8, entry.length - depth);
    };
    for (auto entry = first; entry != last; ++entry) {
        const std::size_t length = headLength(*entry);
        std::uint64_t head = 0;
        const char* bytes = entry->key + depth;
        for (std::size_t k = 0; k < 8; ++k) {
            head = (head << 8) | (k < length ? std::uint8_t(bytes[k]) : 0);
        }
        entry->head = head;
    }
    std::sort(first, last, [&](const KeyEntry& a, const KeyEntry& b) {
        return a.head != b.head ? a.head < b.head : headLength(a) < headLength(b);
    });
    while (first != last) {
        auto group = first + 1;
        while (group != last && group->head == first->head &&
               headLength(*group) == headLength(*first)) {
            ++group;
        }
        if (group - first > 1) {
            if (headLength(*first) == 8) {
                SortKeys(sort, first, group, depth + 8);
            } else {
                std::sort(first, group, [&](const KeyEntry& a, const KeyEntry& b) {
                    const QStringView nameA = sort.names[std::size_t(a.row)];
                    const QStringView nameB = sort.names[std::size_t(b.row)];
                    // A list often holds the same path more than once.
                    const int order = nameA == nameB ? 0 : NaturalCompare(nameA, nameB);
                    return order != 0 ? order < 0 : a.row < b.row;
                });
            }
        }
        first = group;
    }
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
    std::vector<QStringView> names;
    names.reserve(std::size_t(count));
    for (int row = 0; row < count; ++row) {
        names.push_back(nameAt(row));
    }
    // Making the keys is most of the work: a long list makes its halves at once.
    std::array<KeyBlock, 2> blocks;
    InTwoHalves(names.size(), [&](int part, std::size_t first, std::size_t last) {
        blocks[std::size_t(part)].build(names.data() + first, names.data() + last);
    });
    std::vector<KeyEntry> entries;
    entries.reserve(std::size_t(count));
    for (const KeyBlock& block : blocks) {
        for (std::size_t k = 0; k + 1 < block.offsets.size(); ++k) {
            entries.push_back({0, block.keys.data() + block.offsets[k],
                               std::uint32_t(block.offsets[k + 1] - block.offsets[k]),
                               int(entries.size())});
        }
    }
    // The names of a list mostly share their folders: what every key begins
    // with decides nothing, and after it the first bytes decide most pairs.
    std::uint32_t shared = entries.empty() ? 0 : entries.front().length;
    for (const KeyEntry& entry : entries) {
        if (shared == 0) {
            break;
        }
        shared = std::min(shared, entry.length);
        const char* first = entries.front().key;
        shared = std::uint32_t(std::mismatch(first, first + shared, entry.key).first - first);
    }
    for (KeyEntry& entry : entries) {
        entry.key += shared;
        entry.length -= shared;
    }
    SortKeys(KeySort{names}, entries.begin(), entries.end(), 0);
    std::vector<int> rows;
    rows.reserve(entries.size());
    for (const KeyEntry& entry : entries) {
        rows.push_back(entry.row);
    }
    return rows;
}

}  // namespace brindlewick::filelist
