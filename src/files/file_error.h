#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace brindlewick::files {

// A file operation that failed, with the file and the system's reason, so a
// caller can show "PATH: reason" without knowing where it went wrong.
class FileError : public std::runtime_error {
public:
    FileError(const std::filesystem::path& path, int errorNumber);
    FileError(const std::filesystem::path& path, std::string reason);
    // A reason of one's own wording for a failure with an errno value.
    FileError(const std::filesystem::path& path, std::string reason, int errorNumber);

    // The path as UTF-8 text, as it goes into messages.
    const std::string& path() const noexcept { return path_; }
    const std::string& reason() const noexcept { return reason_; }
    // The errno value behind the failure, or 0 when there was none.
    int errorNumber() const noexcept { return errorNumber_; }

private:
    std::string path_;
    std::string reason_;
    int errorNumber_ = 0;
};

// An input that failed after part of its joined text had already gone out to
// an output that cannot take bytes back, such as standard output; the reason
// says so. Every other failed input contributes nothing.
class InputCutShort : public FileError {
public:
    using FileError::FileError;
};

// A failure to write the output, as opposed to reading an input: a run can
// skip an unreadable input but cannot go on without its output.
class WriteError : public FileError {
public:
    using FileError::FileError;
};

}  // namespace brindlewick::files
