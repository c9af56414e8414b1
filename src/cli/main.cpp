#include <cstdio>
#include <string>
#include <vector>

#ifdef _WIN32
#include <io.h>
#define isatty _isatty
#define fileno _fileno
#else
#include <unistd.h>
#endif

#include "cli/join_command.h"
#include "join/temporary_file_cleanup.h"

int main(int argc, char** argv) {
    // A run ended by Ctrl+C or a hang-up leaves no temporary file behind.
    brindlewick::join::InstallTemporaryFileCleanup();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return brindlewick::cli::RunJoinCommand(
        arguments,
        {stdin, stdout, stderr, isatty(fileno(stderr)) != 0, isatty(fileno(stdout)) != 0});
}
