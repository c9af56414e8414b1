/*
 * Decides whether the arguments ask for help or version text, and writes that text, turning a
 * failed write into exit status 1 with a reason on the error stream.
 */
#include "window/program_information.h"

#include <cerrno>
#include <cstring>
#include <string_view>

#include "version_text.h"

namespace brindlewick::window {

namespace {

constexpr std::string_view kHelp =
    R"(Usage: brindlewick [PATH...]
Opens the window that joins the lines of plain-text files. Each PATH joins the
list once the window shows, as if dropped on it: a file as it is named, a
folder with every file in it and in all folders below it.

      --help     show this help and exit
      --version  show the version and exit

Every other argument is a PATH, also one that starts with -, so a file named
--help is given as ./--help. Qt's own options, such as -platform, are taken by
Qt. For scripts and the command line, use brindlewick-join.
)";

}  // namespace

std::optional<std::string> InformationAsked(int argc, const char* const* argv) {
    // Index 0 is the program name. The first match wins, so "--version --help" answers with the
    // version.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help") {
            return std::string(kHelp);
        }
        if (argument == "--version") {
            return std::string("brindlewick " BRINDLEWICK_VERSION "\n") +
                   BRINDLEWICK_LICENSE_NOTICE;
        }
    }
    return std::nullopt;
}

int PrintInformation(const std::string& text, std::FILE* out, std::FILE* err) {
    // Cleared so that a value left from earlier calls is not blamed for this write.
    errno = 0;
    const bool written = std::fputs(text.c_str(), out) >= 0;
    // Kept before fflush runs, because fflush may overwrite errno.
    const int error = errno;
    if (std::fflush(out) == 0 && written && std::ferror(out) == 0) {
        return 0;
    }
    // The reason is fputs's error first, then fflush's, and EIO when neither set errno, so the
    // message always names one.
    const int reason = error != 0 ? error : (errno != 0 ? errno : EIO);
    std::fprintf(err, "brindlewick: standard output: %s\n", std::strerror(reason));
    return 1;
}

}  // namespace brindlewick::window
