// Writes COUNT small text files of 20 to 200 bytes (CRLF lines of letters)
// into 1,000 folders below FOLDER, the same every time, and their paths, one
// a line, into LIST: the inputs of the million-files figure of bench/scale.sh.
//   make_small_files FOLDER COUNT LIST
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s FOLDER COUNT LIST\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    const long count = std::atol(argv[2]);
    std::FILE* list = std::fopen(argv[3], "w");
    if (list == nullptr || (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST)) {
        std::perror(argv[0]);
        return 1;
    }
    const long perFolder = (count + 999) / 1000;
    std::mt19937 random(13);
    std::string dir;
    std::string text;
    for (long f = 0; f < count; ++f) {
        if (f % perFolder == 0) {
            dir = folder + "/d" + std::to_string(f / perFolder);
            if (::mkdir(dir.c_str(), 0777) != 0 && errno != EEXIST) {
                std::perror(dir.c_str());
                return 1;
            }
        }
        const std::string name = dir + "/f" + std::to_string(f) + ".txt";
        const std::size_t size = 20 + random() % 181;
        text.clear();
        while (text.size() < size) {
            for (std::size_t n = 3 + random() % 30; n > 0; --n) {
                text += char('a' + random() % 26);
            }
            text += "\r\n";
        }
        text.resize(size);
        const int file = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (file < 0 || ::write(file, text.data(), size) != ssize_t(size) || ::close(file) != 0) {
            std::perror(name.c_str());
            return 1;
        }
        std::fprintf(list, "%s\n", name.c_str());
    }
    return std::fclose(list) == 0 ? 0 : 1;
}
