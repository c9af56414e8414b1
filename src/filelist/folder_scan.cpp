#include "filelist/folder_scan.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

#include "filelist/file_attributes.h"
#include "filelist/folder_reader.h"
#include "platform/native_path.h"

namespace brindlewick::filelist {

namespace {

constexpr auto kNativeSeparator = static_cast<NativeName::value_type>(kSeparator.unicode());

// `prefix` followed by an ASCII name, in one allocation.
QString JoinAscii(const QString& prefix, const NativeName& name) {
    QString path(prefix.size() + qsizetype(name.size()), Qt::Uninitialized);
    QChar* out = std::copy(prefix.cbegin(), prefix.cend(), path.data());
    for (const auto unit : name) {
        *out++ = QChar(char16_t(unit));
    }
    return path;
}

bool Matches(const Wildcard& pattern, const NativeName& name) {
    return IsAscii(name) ? pattern.matchesAscii(name) : pattern.matches(NameText(name));
}

// The matching files' names, sorted like NTFS, as `prefix` + name. A folder
// of ASCII names is sorted by its units, which gives the same order.
QStringList SortedPaths(std::vector<NativeName>& names, const QString& prefix) {
    QStringList paths;
    paths.reserve(qsizetype(names.size()));
    if (std::ranges::all_of(names, IsAscii)) {
        std::ranges::sort(
            names, [](const NativeName& a, const NativeName& b) { return NtfsLessAscii(a, b); });
        for (const NativeName& name : names) {
            paths.append(JoinAscii(prefix, name));
        }
        return paths;
    }
    QStringList texts;
    for (const NativeName& name : names) {
        texts.append(NameText(name));
    }
    SortLikeNtfs(texts);
    for (const QString& text : std::as_const(texts)) {
        paths.append(prefix + text);
    }
    return paths;
}

// A folder of the walk.
struct Place {
    QString text;        // path text, ending with the separator
    NativeName native;   // the same path, without it
    NativeName real;     // where it really is; empty when that is unknown
    std::size_t parent;  // in the walk; kStart for the starting folder
};
constexpr std::size_t kStart = std::numeric_limits<std::size_t>::max();

// The sub-folder's real location: its folder's plus its name for a plain
// folder entry, else what the file system says.
NativeName RealLocationOf(const Place& folder, const FolderEntries::SubFolder& sub,
                          const NativeName& path) {
    if (!sub.plain || folder.real.empty()) {
        return RealLocation(path);
    }
    NativeName real = folder.real;
    if (real.back() != kNativeSeparator) {
        real += kNativeSeparator;
    }
    return real + sub.name;
}

// True when `real` is where the folder at `index` or one above it really is.
bool LeadsBack(const std::vector<Place>& walk, std::size_t index, const NativeName& real) {
    if (real.empty()) {
        return false;
    }
    for (; index != kStart; index = walk[index].parent) {
        if (walk[index].real == real) {
            return true;
        }
    }
    return false;
}

// The files of one folder that the scan lists, in order.
QStringList ListedFiles(const Place& folder, std::vector<NativeName>& files,
                        const Wildcard& pattern) {
    std::erase_if(files, [&](const NativeName& name) {
        if (name.front() == NativeName::value_type('~') || !Matches(pattern, name)) {
            return true;
        }
        if (!MayBeHidden(QChar(char16_t(name.front())))) {
            return false;
        }
        const QString text = NameText(name);
        return IsHiddenArchiveFile(folder.text + text, text);
    });
    // A name holds no separator, so tidying the folder once tidies every
    // path in it.
    return SortedPaths(files, platform::PathCleanup(folder.text));
}

}  // namespace

qsizetype PathLengthLimit() {
#ifdef _WIN32
    return 260;
#else
    return PATH_MAX;
#endif
}

qsizetype NativeLength(QStringView path) {
#ifdef _WIN32
    return path.size();
#else
    return qsizetype(platform::NativePathBytes(path).size());
#endif
}

QStringList GetFilesInFolder(const QString& folder, const Wildcard& pattern) {
    QString tidied = folder;
    while (tidied.size() > 1 && tidied.endsWith(kSeparator)) {
        tidied.chop(1);
    }
    FolderEntries entries = ReadFolder(NativeNameOf(tidied));
    std::erase_if(entries.files, [&](const NativeName& name) { return !Matches(pattern, name); });
    return SortedPaths(entries.files, QString());
}

QStringList GetFilesInFolder(const QString& folder, const QString& pattern) {
    return GetFilesInFolder(folder, Wildcard(pattern));
}

FolderScan::FolderScan(FileListModel& list, platform::WindowTurns& turns)
    : list_(list), turns_(turns) {}

bool FolderScan::AddFilesBelow(const QString& folder, const QString& pattern) {
    const Wildcard wildcard(pattern);
    if (!turns_.give()) {
        return false;
    }
    // A root comes back with its separator, so it enters doubled; the paths
    // are tidied when they are listed.
    const QString start = folder + kSeparator;
    std::vector<Place> walk{{start, NativeNameOf(folder.isEmpty() ? start : folder), {}, kStart}};
    walk.front().real = RealLocation(walk.front().native);
    QStringList found;
    for (std::size_t index = 0; index < walk.size(); ++index) {
        if (turns_.due()) {
            list_.append(std::exchange(found, {}));
            if (!turns_.give()) {
                return false;
            }
        }
        FolderEntries entries = ReadFolder(walk[index].native);
        if (!entries.opened) {
            continue;
        }
        found.append(ListedFiles(walk[index], entries.files, wildcard));
        const bool searched = entries.complete &&
                              NativeLength(walk[index].text) < PathLengthLimit() &&
                              (index > 0 || MaySearchFolder(start));
        if (!searched) {
            continue;
        }
        std::vector<std::pair<QString, FolderEntries::SubFolder*>> subFolders;
        for (FolderEntries::SubFolder& sub : entries.folders) {
            QString name = NameText(sub.name);
            if (qsizetype(sub.name.size()) < PathLengthLimit() && !HasBadCharacters(name)) {
                subFolders.emplace_back(std::move(name), &sub);
            }
        }
        std::ranges::sort(subFolders,
                          [](const auto& a, const auto& b) { return NtfsLess(a.first, b.first); });
        for (const auto& [name, sub] : subFolders) {
            const Place& parent = walk[index];
            Place place{parent.text + name + kSeparator, parent.native, {}, index};
            if (place.native.empty() || place.native.back() != kNativeSeparator) {
                place.native += kNativeSeparator;
            }
            place.native += sub->name;
            place.real = RealLocationOf(parent, *sub, place.native);
            if (LeadsBack(walk, index, place.real) || !MaySearchFolder(place.text)) {
                continue;
            }
            walk.push_back(std::move(place));
        }
    }
    list_.append(found);
    return true;
}

}  // namespace brindlewick::filelist
