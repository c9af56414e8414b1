#include "filelist/folder_scan.h"

#include <QDir>
#include <cerrno>
#include <climits>
#include <exception>
#include <filesystem>
#include <system_error>
#include <utility>

#ifndef _WIN32
#include <dirent.h>
#include <sys/stat.h>
#endif

#include "filelist/file_attributes.h"
#include "platform/application_error.h"
#include "platform/engine_boundary.h"
#include "platform/error_locations.h"
#include "platform/native_path.h"

namespace brindlewick::filelist {

using namespace Qt::StringLiterals;
using platform::ApplicationError;
using platform::ErrorTrap;

namespace {

int ListingErrorCode(const std::error_code& error) {
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted) {
        return kPermissionDeniedCode;
    }
    if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory) {
        return kPathNotFoundCode;
    }
    return platform::kFileAccessCode;
}

[[noreturn]] void ThrowListingError(const QString& folder, const std::error_code& error) {
    throw ApplicationError(
        QString::fromStdString(error.message()) % u": "_s % QDir::toNativeSeparators(folder),
        ListingErrorCode(error));
}

// Where the path really leads, links followed; empty when it does not exist.
QString CanonicalPath(const QString& path) {
    std::error_code error;
    const std::filesystem::path canonical =
        std::filesystem::canonical(platform::EnginePath(path), error);
    return error ? QString() : platform::PathText(canonical);
}

// Hidden+system folders other than roots are not searched.
bool MaySearch(const QString& folder, int attributes) {
    return IsRootFolder(folder) || (attributes != attributes::kHiddenSystemFolder &&
                                    attributes != attributes::kHiddenSystemLinkFolder);
}

enum class EntryKind { Folder, File, Other };

#ifdef _WIN32

namespace fs = std::filesystem;

// Calls visit(kind, name) for every entry of the folder; links count as what
// they lead to. Returns the error that stopped the listing, if any.
template <typename Visit>
std::error_code ForEachEntry(const QString& folder, const Visit& visit) {
    std::error_code error;
    fs::directory_iterator it(platform::EnginePath(folder), error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        std::error_code typeError;
        const EntryKind kind = it->is_directory(typeError)      ? EntryKind::Folder
                               : it->is_regular_file(typeError) ? EntryKind::File
                                                                : EntryKind::Other;
        visit(kind, [&] { return platform::PathText(it->path().filename()); });
    }
    return error;
}

#else

// Calls visit(kind, name) for every entry of the folder; links count as what
// they lead to. The listing's own entry types spare a look at each file, as
// find does. Returns the error that stopped the listing, if any.
template <typename Visit>
std::error_code ForEachEntry(const QString& folder, const Visit& visit) {
    DIR* dir = ::opendir(platform::NativePathBytes(folder).c_str());
    if (dir == nullptr) {
        return {errno, std::generic_category()};
    }
    int error = 0;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (entry == nullptr) {
            error = errno;
            break;
        }
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) {
            continue;
        }
        unsigned char type = entry->d_type;
        if (type == DT_LNK || type == DT_UNKNOWN) {
            struct stat target {};
            type = ::fstatat(::dirfd(dir), name, &target, 0) != 0 ? DT_UNKNOWN
                   : S_ISDIR(target.st_mode)                      ? DT_DIR
                   : S_ISREG(target.st_mode)                      ? DT_REG
                                                                  : DT_UNKNOWN;
        }
        const EntryKind kind = type == DT_DIR   ? EntryKind::Folder
                               : type == DT_REG ? EntryKind::File
                                                : EntryKind::Other;
        visit(kind, [name] { return platform::PathFromNativeBytes(name); });
    }
    ::closedir(dir);
    return {error, std::generic_category()};
}

#endif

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

QStringList ListSubFolders(const QString& folder) {
    QStringList names;
    const std::error_code error = ForEachEntry(folder, [&](EntryKind kind, const auto& name) {
        if (kind == EntryKind::Folder) {
            names.append(name());
        }
    });
    if (error) {
        ThrowListingError(folder, error);
    }
    SortLikeNtfs(names);
    return names;
}

QStringList GetFilesInFolder(const QString& folder, const Wildcard& pattern) {
    QStringList names;
    // A folder that cannot be listed has no names, as a missing one.
    ForEachEntry(folder, [&](EntryKind kind, const auto& name) {
        // The listing knows which entries are files that exist: this is
        // IsExistingFile for every name without a second call.
        if (kind != EntryKind::File) {
            return;
        }
        QString text = name();
        if (pattern.matches(text)) {
            names.append(std::move(text));
        }
    });
    SortLikeNtfs(names);
    return names;
}

QStringList GetFilesInFolder(const QString& folder, const QString& pattern) {
    return GetFilesInFolder(folder, Wildcard(pattern));
}

FolderWalk::FolderWalk(platform::Desktop& desktop, platform::WindowTurns& turns)
    : desktop_(desktop), turns_(turns) {}

const FolderWalk::Place& FolderWalk::placeOf(const QString& folder) {
    auto it = places_.find(folder);
    if (it == places_.end()) {
        it = places_.insert(folder, {CanonicalPath(folder), {}});
    }
    return *it;
}

bool FolderWalk::leadsBack(const QString& parent, const QString& canonical) {
    if (canonical.isEmpty()) {
        return false;
    }
    // Up through the folders this one was reached by, to the starting entry.
    // Each parent's path is shorter than its child's, so the chain ends.
    for (QString ancestor = parent; !ancestor.isEmpty();) {
        const Place& place = placeOf(ancestor);
        if (place.canonical == canonical) {
            return true;
        }
        ancestor = place.parent;
    }
    return false;
}

bool FolderWalk::GetSubDirectories2016(ScanList& scanList, bool recurse) {
    ErrorTrap trap(desktop_, platform::locations::kGetSubDirectories2016);
    ScanList found;
    // Entries that drop out are removed from the list itself, so the pass
    // walks a copy and sees every entry it started with.
    const ScanList entries = scanList;
    for (const QString& folder : entries) {
        if (trap.test(100, [&] { return !platform::IsFolder(folder); })) {
            continue;
        }
        if (trap.test(102, [&] { return NativeLength(folder) >= PathLengthLimit(); })) {
            continue;
        }
        const std::optional<int> attributes = trap.get(
            104, [&] { return FileAttributes(folder); }, std::optional<int>());
        if (!turns_.give()) {
            return false;
        }
        // Without attributes the folder has just vanished: the listing below
        // fails and drops it.
        if (!trap.test(106, [&] { return !attributes || MaySearch(folder, *attributes); })) {
            continue;
        }
        // Listing is handled here, not by the trap: a folder that is denied
        // or gone drops out, any other failure only ends its listing.
        QStringList subFolders;
        try {
            subFolders = ListSubFolders(folder);
        } catch (const ApplicationError& error) {
            if (error.code() == kPermissionDeniedCode || error.code() == kPathNotFoundCode) {
                scanList.removeOne(folder);
            }
            continue;
        } catch (const std::exception&) {
            continue;
        }
        for (const QString& name : std::as_const(subFolders)) {
            if (!turns_.give()) {
                return false;
            }
            if (NativeLength(name) >= PathLengthLimit() || HasBadCharacters(name) ||
                name.contains(u'?') || name == u"." || name == u"..") {
                continue;
            }
            const QString subFolder = folder + name + kSeparator;
            const QString canonical = CanonicalPath(subFolder);
            if (leadsBack(folder, canonical)) {
                continue;
            }
            places_.insert(subFolder, {canonical, folder});
            found.append(subFolder);
        }
    }
    if (trap.test(108, [&] { return recurse && !found.isEmpty(); })) {
        if (!GetSubDirectories2016(found, true)) {
            return false;
        }
    }
    for (const QString& folder : std::as_const(found)) {
        if (!trap.test(110, [&] { return platform::IsFolder(folder); })) {
            continue;
        }
        if (!turns_.give()) {
            return false;
        }
        // A folder that vanished during the turn drops out like one denied.
        const bool searchable = trap.test(112, [&] {
            const std::optional<int> attributes = FileAttributes(folder);
            return attributes && MaySearch(folder, *attributes);
        });
        if (searchable) {
            trap.step(114, [&] { scanList.append(folder); });
        }
    }
    return true;
}

bool AppendFilesOfScanList(const ScanList& scanList, const QString& pattern, FileListModel& list,
                           ErrorTrap& trap, platform::WindowTurns& turns) {
    const Wildcard wildcard(pattern);
    for (const QString& entry : scanList) {
        if (turns.due() && !turns.give()) {
            return false;
        }
        const QString folder = trap.get(
            116, [&] { return entry.chopped(1); }, QString());
        QStringList names;
        if (!trap.step(118, [&] { names = GetFilesInFolder(folder, wildcard); })) {
            continue;
        }
        // A name holds no separator, so tidying the folder once tidies every
        // path in it.
        const QString listed = platform::PathCleanup(QString(folder + kSeparator));
        // No turn is given while one folder's files are listed, so they are
        // appended together and the view lays them out once.
        QStringList paths;
        for (const QString& name : std::as_const(names)) {
            if (trap.test(120, [&] { return name.startsWith(u'~'); })) {
                continue;
            }
            // GetFilesInFolder has just found each name as an existing file,
            // with no turn given since.
            const QString path = folder + kSeparator + name;
            if (trap.test(122, [&] { return !IsHiddenArchiveFile(path, name); })) {
                trap.step(124, [&] { paths.append(listed + name); });
            }
        }
        trap.step(126, [&] { list.append(paths); });
    }
    return true;
}

}  // namespace brindlewick::filelist
