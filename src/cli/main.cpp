#include <cstdio>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <string_view>
#include <thread>
#else
#include <unistd.h>
#endif

#include "cli/join_command.h"
#include "join/standard_descriptors.h"
#include "join/temporary_file_cleanup.h"

#ifdef _WIN32

namespace {

std::string Utf8FromWide(std::wstring_view text) {
    if (text.empty()) {
        return {};
    }
    const int length = static_cast<int>(text.size());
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

// How many bytes at the end of the text start a UTF-8 character that is not
// complete yet, so it is converted once its other bytes have come.
std::size_t IncompleteTail(std::string_view text) {
    for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
        const auto byte = static_cast<unsigned char>(text[text.size() - back]);
        if ((byte & 0xC0) != 0x80) {
            const std::size_t needed = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
            return needed > back ? back : 0;
        }
    }
    return 0;
}

// A console shows text written as bytes in its own code page, which cannot
// hold every name. While this lives, what the program writes to its message
// stream goes through a pipe to a thread that hands it to the console as
// UTF-16, whatever the code page.
class ConsoleMessages {
public:
    // Does nothing unless standard error is a console.
    ConsoleMessages() {
        console_ = GetStdHandle(STD_ERROR_HANDLE);
        DWORD mode = 0;
        if (console_ == INVALID_HANDLE_VALUE || console_ == nullptr ||
            GetConsoleMode(console_, &mode) == 0) {
            return;
        }
        int ends[2];
        if (_pipe(ends, 4096, _O_BINARY | _O_NOINHERIT) != 0) {
            return;
        }
        stream_ = _fdopen(ends[1], "wb");
        if (stream_ == nullptr) {
            _close(ends[0]);
            _close(ends[1]);
            return;
        }
        std::setvbuf(stream_, nullptr, _IONBF, 0);
        // The progress line redraws itself with terminal escapes; without them
        // it would only clutter the console, so then it is not drawn.
        savedMode_ = mode;
        escapes_ = SetConsoleMode(console_, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
        reader_ = std::thread([this, from = ends[0]] { forward(from); });
    }

    ~ConsoleMessages() {
        if (stream_ != nullptr) {
            std::fclose(stream_);  // the reader sees the end and stops
            reader_.join();
            SetConsoleMode(console_, savedMode_);
        }
    }

    ConsoleMessages(const ConsoleMessages&) = delete;
    ConsoleMessages& operator=(const ConsoleMessages&) = delete;

    // Where messages go: the pipe, or standard error itself.
    std::FILE* stream() const { return stream_ != nullptr ? stream_ : stderr; }
    bool onConsole() const { return stream_ != nullptr; }
    bool showsEscapes() const { return escapes_; }

private:
    void forward(int from) {
        std::string pending;
        char buffer[4096];
        for (;;) {
            const int size = _read(from, buffer, sizeof buffer);
            if (size <= 0) {
                break;
            }
            pending.append(buffer, static_cast<std::size_t>(size));
            const std::size_t complete = pending.size() - IncompleteTail(pending);
            show(std::string_view(pending).substr(0, complete));
            pending.erase(0, complete);
        }
        show(pending);
        _close(from);
    }

    void show(std::string_view bytes) {
        const std::wstring text = WideFromUtf8(bytes);
        const wchar_t* next = text.data();
        DWORD left = static_cast<DWORD>(text.size());
        while (left > 0) {
            DWORD written = 0;
            if (WriteConsoleW(console_, next, left, &written, nullptr) == 0 || written == 0) {
                return;
            }
            next += written;
            left -= written;
        }
    }

    HANDLE console_ = nullptr;
    DWORD savedMode_ = 0;
    bool escapes_ = false;
    std::FILE* stream_ = nullptr;
    std::thread reader_;
};

bool IsConsole(DWORD which) {
    DWORD mode = 0;
    const HANDLE handle = GetStdHandle(which);
    return handle != INVALID_HANDLE_VALUE && handle != nullptr &&
           GetConsoleMode(handle, &mode) != 0;
}

}  // namespace

// The wide entry point: arguments come as UTF-16, so any name reaches the
// parser intact as UTF-8, which the engine turns back into wide paths.
int wmain(int argc, wchar_t** argv) {
    brindlewick::join::OpenMissingStandardDescriptors();
    brindlewick::join::InstallTemporaryFileCleanup();
    // Joined text and inputs are bytes: no CR LF translation, no end at Ctrl+Z.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.push_back(Utf8FromWide(argv[i]));
    }
    const ConsoleMessages messages;
    return brindlewick::cli::RunJoinCommand(
        arguments, {stdin, stdout, messages.stream(),
                    messages.onConsole() && messages.showsEscapes(), IsConsole(STD_OUTPUT_HANDLE)});
}

#else

int main(int argc, char** argv) {
    // Before any file is opened, so none takes the number of a closed one.
    brindlewick::join::OpenMissingStandardDescriptors();
    // A run ended by Ctrl+C or a hang-up leaves no temporary file behind.
    brindlewick::join::InstallTemporaryFileCleanup();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return brindlewick::cli::RunJoinCommand(
        arguments,
        {stdin, stdout, stderr, isatty(fileno(stderr)) != 0, isatty(fileno(stdout)) != 0});
}

#endif
