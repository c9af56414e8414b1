#pragma once

// What AtomicFileSink asks of the operating system, one file per system
// (atomic_file_sink_posix.cpp, atomic_file_sink_windows.cpp), so its own
// logic reads the same everywhere. For atomic_file_sink.cpp only. Functions
// that give an int give a descriptor or 0 on success, and -1 with errno or
// the errno value itself on failure, as each says.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace brindlewick::files::atomic_os {

#ifdef _WIN32
using FileStatus = struct _stat64;
#else
using FileStatus = struct stat;
#endif

// -1 with errno when the path has no status.
int StatusOf(const std::filesystem::path& path, FileStatus& status);
bool IsRegular(const FileStatus& status);
bool IsFolder(const FileStatus& status);
// Marked read-only, for its owner or everyone.
bool IsReadOnly(const FileStatus& status);
// Whether the process may write the file itself, not only replace it.
bool IsWritableInPlace(const std::filesystem::path& path);
// Descriptors, or -1 with errno.
int OpenExisting(const std::filesystem::path& path);
int CreateExclusive(const std::filesystem::path& path, int mode);
// A device or pipe that has no status (Windows' NUL, CON, named pipes), or -1.
int OpenDevice(const std::filesystem::path& path);
// A file without a name in `folder`, or -1 with errno; see UnnamedUnsupported.
int OpenUnnamed(const std::filesystem::path& folder, int mode);
// The errno values of OpenUnnamed that mean only that no unnamed file can be
// made there, so a named one is made instead.
bool UnnamedUnsupported(int errorNumber);
// Gives the unnamed file `name`: 0, or the errno value.
int LinkUnnamed(int file, const std::filesystem::path& name);
// Gives the file the old file's owner and group where the process may, and
// its permission bits: 0, or the errno value of setting the bits.
int KeepOwnerAndMode(int file, int mode, unsigned ownerId, unsigned groupId);
long long WriteSome(int file, const char* bytes, std::size_t size);
bool TruncateTo(int file, std::uint64_t size);
int CloseFile(int file);
// These three give 0 or the errno value.
int MoveOver(const std::filesystem::path& from, const std::filesystem::path& to);
int FlushToDisk(int file);
int FlushFolder(const std::filesystem::path& folder);
void StartWritingOut(int file, std::uint64_t from, std::uint64_t to);

}  // namespace brindlewick::files::atomic_os
