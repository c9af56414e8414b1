#pragma once

// The bridge between the command line and a Windows console: arguments as
// UTF-8, and messages shown as UTF-16 whatever the console's code page.
#ifdef _WIN32

#include <cstdio>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace brindlewick::cli {

// The arguments after the program's name, from the wide entry point, as UTF-8.
std::vector<std::string> ArgumentsAsUtf8(int argc, wchar_t** argv);

// Joined text and inputs are bytes: no CR LF translation, no end at Ctrl+Z.
void UseBinaryStandardStreams();

bool StandardOutputIsConsole();

// A console shows text written as bytes in its own code page, which cannot
// hold every name. While this lives, what the program writes to its message
// stream goes through a pipe to a thread that hands it to the console as
// UTF-16, whatever the code page.
class ConsoleMessages {
public:
    // Does nothing unless standard error is a console.
    ConsoleMessages();
    ~ConsoleMessages();

    ConsoleMessages(const ConsoleMessages&) = delete;
    ConsoleMessages& operator=(const ConsoleMessages&) = delete;

    // Where messages go: the pipe, or standard error itself.
    std::FILE* stream() const { return stream_ != nullptr ? stream_ : stderr; }
    bool onConsole() const { return stream_ != nullptr; }
    bool showsEscapes() const { return escapes_; }

private:
    void forward(int from);
    void show(std::string_view bytes);

    void* console_ = nullptr;      // the console's HANDLE
    unsigned long savedMode_ = 0;  // its mode (a DWORD) before this changed it
    bool escapes_ = false;
    std::FILE* stream_ = nullptr;
    std::thread reader_;
};

}  // namespace brindlewick::cli

#endif
