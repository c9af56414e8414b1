/*
 * Passes bytes to an open stdio stream and turns a short write or failed flush into a WriteError
 * carrying the stream's name.
 */
#include "join/stream_sink.h"

#include <cerrno>

#include "join/file_error.h"

namespace brindlewick::join {

void StreamSink::write(std::string_view bytes) {
    // Cleared first so that an older errno is never reported, and EIO is used when the failing
    // call sets none.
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

}  // namespace brindlewick::join
