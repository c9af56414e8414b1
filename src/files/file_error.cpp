/*
 * Builds each FileError's message as the UTF-8 path, ": " and the reason; the constructors taking
 * an errno value delegate first, then store it.
 */
#include "files/file_error.h"

#include <system_error>

#include "files/utf8_path.h"

namespace brindlewick::files {

// The reason is the system's wording for the errno value, from the generic category.
FileError::FileError(const std::filesystem::path& path, int errorNumber)
    : FileError(path, std::generic_category().message(errorNumber)) {
    errorNumber_ = errorNumber;
}

FileError::FileError(const std::filesystem::path& path, std::string reason, int errorNumber)
    : FileError(path, std::move(reason)) {
    errorNumber_ = errorNumber;
}

FileError::FileError(const std::filesystem::path& path, std::string reason)
    : std::runtime_error(Utf8FromPath(path) + ": " + reason),
      path_(Utf8FromPath(path)),
      reason_(std::move(reason)) {}

}  // namespace brindlewick::files
