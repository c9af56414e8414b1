#pragma once

#include <filesystem>

namespace brindlewick::files {

// Named temporary files that a signal ending the process must not leave
// behind. Unnamed temporary files need none of this: the system drops them.

// Removes every registered file when SIGINT, SIGTERM, SIGHUP or SIGQUIT ends
// the process, then lets the signal end it as it would have; a signal that was
// ignored when this is called stays ignored. Also ignores SIGXFSZ, so a write
// beyond the file size limit fails with EFBIG and can be reported. On Windows
// Ctrl+C, Ctrl+Break and closing the console remove them likewise. Meant for
// a program's entry point; a window that handles its own shutdown skips it.
void InstallTemporaryFileCleanup();

// Holds at most one file in the registry, until released or destroyed. The
// registry has room for a fixed number of files; beyond that a file is simply
// not held, as such a signal is rare and a leftover file harmless.
class TemporaryFileRegistration {
public:
    TemporaryFileRegistration() = default;
    ~TemporaryFileRegistration() { release(); }
    TemporaryFileRegistration(const TemporaryFileRegistration&) = delete;
    TemporaryFileRegistration& operator=(const TemporaryFileRegistration&) = delete;

    // Call right after creating the file, so a file of someone else's is never held.
    void hold(const std::filesystem::path& path);
    // Call once the file is gone or has become the output.
    void release() noexcept;

private:
    int slot_ = -1;
};

}  // namespace brindlewick::files
