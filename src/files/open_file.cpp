#include "files/open_file.h"

#include <cerrno>
#include <string>

#include "files/file_error.h"

namespace brindlewick::files {

FileHandle OpenFile(const std::filesystem::path& path, const char* mode) {
    errno = 0;
#ifdef _WIN32
    const std::string narrow(mode);
    std::FILE* file = _wfopen(path.c_str(), std::wstring(narrow.begin(), narrow.end()).c_str());
#else
    std::FILE* file = std::fopen(path.c_str(), mode);
#endif
    if (file == nullptr) {
        throw FileError(path, errno != 0 ? errno : EIO);
    }
    // Our reads and writes are large already; a second buffer would only copy.
    std::setvbuf(file, nullptr, _IONBF, 0);
    return FileHandle(file);
}

}  // namespace brindlewick::files
