#include "files/standard_descriptors.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#endif

namespace brindlewick::files {

#ifdef _WIN32
void OpenMissingStandardDescriptors() {}
#else
void OpenMissingStandardDescriptors() {
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        if (::fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) {
            continue;
        }
        // The lowest free number, which is this one, as those below are open.
        const int opened = ::open("/dev/null", (descriptor == 0 ? O_WRONLY : O_RDONLY) | O_NOCTTY);
        if (opened != descriptor) {
            // Without /dev/null nothing keeps the number from a file: going on
            // could write messages into the output.
            std::_Exit(EXIT_FAILURE);
        }
    }
}
#endif

}  // namespace brindlewick::files
