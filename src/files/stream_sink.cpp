/*
 * Passes bytes to a caller's stream and flushes it at finish, raising WriteError on any failure.
 */
#include "files/stream_sink.h"

#include <cerrno>

#include "files/file_error.h"

namespace brindlewick::files {

void StreamSink::write(std::string_view bytes) {
    // Cleared so that a failure which sets no errno reports EIO.
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size()) {
        throw WriteError(name_, errno != 0 ? errno : EIO);
    }
}

void StreamSink::finish() {
    errno = 0;
    if (std::fflush(stream_) != 0) {
        throw WriteError(name_, errno != 0 ? errno : EIO);
    }
}

}  // namespace brindlewick::files
