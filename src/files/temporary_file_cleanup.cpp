#include "files/temporary_file_cleanup.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace brindlewick::files {

namespace {

// A signal handler may only read memory that is complete, so each slot is
// claimed, filled and then published; the handler reads published slots only.
constexpr int kSlots = 16;
constexpr std::size_t kPathCapacity = 4096;

enum SlotState : int { kFree, kFilling, kPublished };

using PathCharacter = std::filesystem::path::value_type;

struct Slot {
    std::atomic<int> state{kFree};
    PathCharacter path[kPathCapacity];
};

std::array<Slot, kSlots> g_slots;

#ifdef _WIN32
// Runs on a thread of its own when Ctrl+C, Ctrl+Break or closing the console
// ends the program. The files were opened shared for deletion, so they go
// as soon as the process has closed them.
BOOL WINAPI RemoveTemporaryFilesOnEnd(DWORD event) {
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT || event == CTRL_CLOSE_EVENT) {
        for (Slot& slot : g_slots) {
            if (slot.state.load(std::memory_order_acquire) == kPublished) {
                DeleteFileW(slot.path);
            }
        }
    }
    // The next handler, the system's, ends the process as it would have.
    return FALSE;
}
#else
constexpr std::array<int, 4> kEndingSignals{SIGINT, SIGTERM, SIGHUP, SIGQUIT};

extern "C" void RemoveTemporaryFilesAndEnd(int signalNumber) {
    const int savedErrno = errno;
    for (Slot& slot : g_slots) {
        if (slot.state.load(std::memory_order_acquire) == kPublished) {
            ::unlink(slot.path);
        }
    }
    // The signal is blocked while this handler runs, so it ends the process
    // with its default action as soon as the handler returns.
    struct sigaction defaultAction {};
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    ::sigaction(signalNumber, &defaultAction, nullptr);
    ::raise(signalNumber);
    errno = savedErrno;
}
#endif

}  // namespace

void InstallTemporaryFileCleanup() {
#ifndef _WIN32
    for (const int signalNumber : kEndingSignals) {
        struct sigaction previous {};
        if (::sigaction(signalNumber, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) {
            continue;
        }
        struct sigaction action {};
        action.sa_handler = RemoveTemporaryFilesAndEnd;
        sigemptyset(&action.sa_mask);
        for (const int other : kEndingSignals) {
            sigaddset(&action.sa_mask, other);
        }
        ::sigaction(signalNumber, &action, nullptr);
    }
    std::signal(SIGXFSZ, SIG_IGN);
#else
    SetConsoleCtrlHandler(RemoveTemporaryFilesOnEnd, TRUE);
#endif
}

void TemporaryFileRegistration::hold(const std::filesystem::path& path) {
    release();
    const auto& text = path.native();
    if (text.size() >= kPathCapacity) {
        return;
    }
    for (int index = 0; index < kSlots; ++index) {
        int expected = kFree;
        Slot& slot = g_slots[static_cast<std::size_t>(index)];
        if (slot.state.compare_exchange_strong(expected, kFilling, std::memory_order_acquire)) {
            std::memcpy(slot.path, text.c_str(), (text.size() + 1) * sizeof(PathCharacter));
            slot.state.store(kPublished, std::memory_order_release);
            slot_ = index;
            return;
        }
    }
}

void TemporaryFileRegistration::release() noexcept {
    if (slot_ >= 0) {
        g_slots[static_cast<std::size_t>(slot_)].state.store(kFree, std::memory_order_release);
        slot_ = -1;
    }
}

}  // namespace brindlewick::files
