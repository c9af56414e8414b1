#include <cstdio>
#include <string>
#include <vector>

#ifdef _WIN32
#include "cli/windows_console.h"
#else
#include <unistd.h>
#endif

#include "cli/join_command.h"
#include "files/standard_descriptors.h"
#include "files/temporary_file_cleanup.h"

#ifdef _WIN32

// The wide entry point: arguments come as UTF-16, so any name reaches the
// parser intact as UTF-8, which the engine turns back into wide paths.
int wmain(int argc, wchar_t** argv) {
    using namespace brindlewick::cli;
    brindlewick::files::OpenMissingStandardDescriptors();
    brindlewick::files::InstallTemporaryFileCleanup();
    UseBinaryStandardStreams();
    const std::vector<std::string> arguments = ArgumentsAsUtf8(argc, argv);
    const ConsoleMessages messages;
    return RunJoinCommand(
        arguments, {stdin, stdout, messages.stream(),
                    messages.onConsole() && messages.showsEscapes(), StandardOutputIsConsole()});
}

#else

int main(int argc, char** argv) {
    // Before any file is opened, so none takes the number of a closed one.
    brindlewick::files::OpenMissingStandardDescriptors();
    // A run ended by Ctrl+C or a hang-up leaves no temporary file behind.
    brindlewick::files::InstallTemporaryFileCleanup();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return brindlewick::cli::RunJoinCommand(
        arguments,
        {stdin, stdout, stderr, isatty(fileno(stderr)) != 0, isatty(fileno(stdout)) != 0});
}

#endif
