// Cold start of a launcher program, measured from outside with X events:
// the time from starting the process to the first top-level window mapped
// on the screen, and the resident memory of the program once it sits idle.
//
//   bench_mainwindow_coldstart <runs> <process name> -- <program> [args...]
//
// Run it on a quiet private X session (bench/mainwindow/coldstart.sh).
#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The newest process with the given name that is not older than since.
pid_t FindProcess(const std::string& name, pid_t notBefore) {
    pid_t found = -1;
    DIR* proc = opendir("/proc");
    if (!proc) {
        return -1;
    }
    while (dirent* entry = readdir(proc)) {
        const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
        if (pid < notBefore) {
            continue;
        }
        std::ifstream comm("/proc/" + std::string(entry->d_name) + "/comm");
        std::string text;
        if (std::getline(comm, text) && text == name) {
            found = std::max(found, pid);
        }
    }
    closedir(proc);
    return found;
}

long ResidentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::atol(line.c_str() + 6);
        }
    }
    return -1;
}

bool WaitForMap(xcb_connection_t* c, int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
            std::free(event);
            if (mapped) {
                return true;
            }
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0 || poll(&fd, 1, static_cast<int>(left)) <= 0) {
            return false;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5 || std::strcmp(argv[3], "--") != 0) {
        std::fprintf(stderr, "usage: %s <runs> <process name> -- <program> [args...]\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const std::string name = argv[2];
    char** command = argv + 4;

    std::vector<double> startMs;
    std::vector<long> residentKb;
    for (int run = 0; run < runs; ++run) {
        xcb_connection_t* c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c)) {
            std::fprintf(stderr, "no X server\n");
            return 1;
        }
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));

        pid_t child = 0;
        const auto t0 = Clock::now();
        if (posix_spawnp(&child, command[0], nullptr, nullptr, command, environ) != 0) {
            std::fprintf(stderr, "cannot start %s\n", command[0]);
            return 1;
        }
        const bool mapped = WaitForMap(c, 20000);
        const auto t1 = Clock::now();
        if (!mapped) {
            std::fprintf(stderr, "run %d: no window within 20 s\n", run);
        } else {
            startMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        }
        // Idle for a moment, then read what the program holds.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        const pid_t program = FindProcess(name, child);
        if (program > 0) {
            residentKb.push_back(ResidentKb(program));
            kill(program, SIGTERM);
        }
        if (program != child) {
            kill(child, SIGTERM);
        }
        int status = 0;
        waitpid(child, &status, 0);
        // Wait for a program that left its starter behind to go too.
        for (int i = 0; i < 200 && program > 0 && kill(program, 0) == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        xcb_disconnect(c);
    }
    if (startMs.empty()) {
        return 1;
    }
    std::vector<double> sorted = startMs;
    std::sort(sorted.begin(), sorted.end());
    std::vector<long> rss = residentKb;
    std::sort(rss.begin(), rss.end());
    std::printf(
        "%-12s runs %zu  start to mapped: median %.1f ms (min %.1f, max %.1f)  idle RSS: median "
        "%ld KiB\n",
        name.c_str(), sorted.size(), sorted[sorted.size() / 2], sorted.front(), sorted.back(),
        rss.empty() ? -1L : rss[rss.size() / 2]);
    return 0;
}
