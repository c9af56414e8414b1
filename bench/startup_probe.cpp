// How long a program takes from exec to its first window being mapped on an
// X display: watches the root window for a new child being mapped, so no
// polling decides the figure.
//   startup_probe RUNS PROGRAM [ARGUMENT...]
// Prints one time in milliseconds per run; each started program is ended
// with SIGTERM once its window shows. The display is $DISPLAY (a private
// Xvfb in bench/scale.sh).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

// Waits for a window to be mapped; false when the connection broke or the
// program ended first.
bool WaitForMap(xcb_connection_t* display, pid_t child) {
    for (;;) {
        const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(
            xcb_poll_for_event(display), &std::free);
        if (!event) {
            if (xcb_connection_has_error(display) != 0) {
                return false;
            }
            int status = 0;
            if (::waitpid(child, &status, WNOHANG) == child) {
                return false;
            }
            // Woken by the display's socket, or after a millisecond to see
            // whether the program is still there.
            fd_set ready;
            FD_ZERO(&ready);
            const int socket = xcb_get_file_descriptor(display);
            FD_SET(socket, &ready);
            timeval wait{0, 1000};
            ::select(socket + 1, &ready, nullptr, nullptr, &wait);
            continue;
        }
        if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY) {
            return true;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s RUNS PROGRAM [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    xcb_connection_t* display = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(display) != 0) {
        std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(display)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(display, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(display);
    for (int run = 0; run < runs; ++run) {
        const Clock::time_point start = Clock::now();
        const pid_t child = ::fork();
        if (child == 0) {
            ::execv(argv[2], argv + 2);
            std::_Exit(127);
        }
        const bool shown = WaitForMap(display, child);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        ::kill(child, SIGTERM);
        ::waitpid(child, nullptr, 0);
        if (!shown) {
            std::fprintf(stderr, "%s: no window was shown\n", argv[0]);
            return 1;
        }
        std::printf("%.1f\n", ms);
        std::fflush(stdout);
    }
    xcb_disconnect(display);
    return 0;
}
