/*
 * Handles the Windows side of the command line: wide arguments become UTF-8, the standard streams
 * switch to binary, and standard output is checked for a console. When standard error is a
 * console, ConsoleMessages hands out the write end of an unbuffered pipe as the message stream. A
 * thread reads the other end and writes complete UTF-8 to the console as UTF-16 with
 * WriteConsoleW. The destructor closes the write end, waits for the thread and restores the
 * console mode.
 */
#include "cli/windows_console.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <string_view>

#include "join/utf8.h"

namespace brindlewick::cli {

namespace {

// The pipe to the console's thread, and what that thread reads at a time.
constexpr unsigned kPipeBytes = 4096;

std::string Utf8FromWide(std::wstring_view text) {
    if (text.empty()) {
        return {};
    }
    const int length = static_cast<int>(text.size());
    // The first call, with no buffer, gives the size needed; the second converts into a string of
    // that size. The explicit length means no terminator is read or added.
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, result.data(), size, nullptr, nullptr);
    return result;
}

std::wstring WideFromUtf8(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    const int length = static_cast<int>(text.size());
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
    std::wstring result(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), length, result.data(), size);
    return result;
}

// A redirected handle, such as a file or pipe, has no console mode, so GetConsoleMode fails.
bool IsConsole(DWORD which) {
    DWORD mode = 0;
    const HANDLE handle = GetStdHandle(which);
    return handle != INVALID_HANDLE_VALUE && handle != nullptr &&
           GetConsoleMode(handle, &mode) != 0;
}

}  // namespace

std::vector<std::string> ArgumentsAsUtf8(int argc, wchar_t** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.push_back(Utf8FromWide(argv[i]));
    }
    return arguments;
}

void UseBinaryStandardStreams() {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
}

bool StandardOutputIsConsole() {
    return IsConsole(STD_OUTPUT_HANDLE);
}

ConsoleMessages::ConsoleMessages() {
    console_ = GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode = 0;
    // Each early return leaves stream_ null, so stream() gives stderr and onConsole() is false.
    // _O_NOINHERIT keeps the pipe out of child processes.
    if (console_ == INVALID_HANDLE_VALUE || console_ == nullptr ||
        GetConsoleMode(console_, &mode) == 0) {
        return;
    }
    int ends[2];
    if (_pipe(ends, kPipeBytes, _O_BINARY | _O_NOINHERIT) != 0) {
        return;
    }
    stream_ = _fdopen(ends[1], "wb");
    if (stream_ == nullptr) {
        _close(ends[0]);
        _close(ends[1]);
        return;
    }
    // Unbuffered, so each write reaches the thread at once, the progress line's redraws included.
    std::setvbuf(stream_, nullptr, _IONBF, 0);
    // The progress line redraws itself with terminal escapes; without them
    // it would only clutter the console, so then it is not drawn.
    savedMode_ = mode;
    // savedMode_ is restored by the destructor, and escapes_ records whether the new mode was
    // taken.
    escapes_ = SetConsoleMode(console_, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
    reader_ = std::thread([this, from = ends[0]] { forward(from); });
}

ConsoleMessages::~ConsoleMessages() {
    if (stream_ != nullptr) {
        std::fclose(stream_);  // the reader sees the end and stops
        reader_.join();
        SetConsoleMode(console_, savedMode_);
    }
}

void ConsoleMessages::forward(int from) {
    std::string pending;
    char buffer[kPipeBytes];
    for (;;) {
        const int size = _read(from, buffer, sizeof buffer);
        // A read of 0, once the write end is closed, or an error ends the loop.
        if (size <= 0) {
            break;
        }
        pending.append(buffer, static_cast<std::size_t>(size));
        // The tail that Utf8CutTailSize counts stays in pending and goes in front of the next
        // read; everything before it is shown now.
        const std::size_t complete = pending.size() - join::Utf8CutTailSize(pending);
        show(std::string_view(pending).substr(0, complete));
        pending.erase(0, complete);
    }
    // Whatever is left when the pipe ends is shown as it is.
    show(pending);
    _close(from);
}

void ConsoleMessages::show(std::string_view bytes) {
    const std::wstring text = WideFromUtf8(bytes);
    const wchar_t* next = text.data();
    DWORD left = static_cast<DWORD>(text.size());
    while (left > 0) {
        DWORD written = 0;
        // A failed or empty write drops the rest of this text rather than looping without end.
        if (WriteConsoleW(console_, next, left, &written, nullptr) == 0 || written == 0) {
            return;
        }
        next += written;
        left -= written;
    }
}

}  // namespace brindlewick::cli
