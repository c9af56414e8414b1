#pragma once

#include <QString>
#include <QStringView>
#include <filesystem>
#include <vector>

namespace brindlewick::filelist {

// A name or path as the file system gives it: bytes on Linux, UTF-16 on
// Windows. The scan keeps names in this form until it lists them.
using NativeName = std::filesystem::path::string_type;

// One folder's entries, from a single read of the folder.
struct FolderEntries {
    struct SubFolder {
        NativeName name;
        // A folder entry of its own, not a link: its real location is its
        // folder's plus its name, with no look at the file system.
        bool plain = false;
    };
    // Folders and links to folders.
    std::vector<SubFolder> folders;
    // Regular files and links to them; not devices, pipes or broken links.
    std::vector<NativeName> files;
    // The folder could not be opened: it has no entries.
    bool opened = false;
    // False when reading stopped early with an error: the entries read
    // before it are kept.
    bool complete = false;
};

// Reads the folder once. The listing's own entry types spare a look at each
// name, as find does; only links and entries of unknown type are looked up.
FolderEntries ReadFolder(const NativeName& folder);

// Where the path really leads, links followed; empty when it does not exist.
NativeName RealLocation(const NativeName& path);

// Names and path text (see platform/native_path.h), both ways.
QString NameText(const NativeName& name);
NativeName NativeNameOf(QStringView text);

// True when every unit is below 128: such a name is the same in every
// encoding, so it can be matched, sorted and turned into text unit by unit.
bool IsAscii(const NativeName& name);

}  // namespace brindlewick::filelist
