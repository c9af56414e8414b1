/*
 * Builds a FileError whose message is the path, a colon and the reason.
 */
#include "join/file_error.h"

#include <system_error>

namespace brindlewick::join {

FileError::FileError(const std::filesystem::path& path, int errorNumber)
    : FileError(path, std::generic_category().message(errorNumber)) {
    // Set in the body because a delegating constructor cannot also initialise members.
    errorNumber_ = errorNumber;
}

FileError::FileError(const std::filesystem::path& path, std::string reason)
    : std::runtime_error(path.string() + ": " + reason),
      path_(path.string()),
      reason_(std::move(reason)) {}

}  // namespace brindlewick::join
