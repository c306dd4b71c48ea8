// Cold start of launcher programs, measured from outside: the time from
// starting the process to its first top-level window mapped (X events),
// to the first pixel of it on the screen and to its first picture painted
// in full, the first that stays 100 ms (read from Xvfb's screen file,
// without asking the server), and
// the memory the program holds once it sits idle. The programs take turns
// run by run, so each figure has its peers measured beside it.
//
//   bench_mainwindow_coldstart <runs> [--fb <Xvfb_screen0>]
//       -- <label> <process name> <program> [args...]
//       [-- <label> <process name> <program> [args...]] ...
//
// The first group is the reference the others are compared with as
// ratios. Run it on a quiet private X session (bench/mainwindow/coldstart.sh).
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BenchConditions.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double MsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The session a process belongs to (field 6 of /proc/<pid>/stat); -1 when
// it cannot be read.
pid_t SessionOf(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    std::getline(stat, text);
    // The command name may hold blanks and parentheses: the fields after it
    // start behind the last ')'.
    const std::size_t end = text.rfind(')');
    if (end == std::string::npos) {
        return -1;
    }
    std::istringstream fields(text.substr(end + 1));
    std::string state;
    pid_t parent = 0;
    pid_t group = 0;
    pid_t session = -1;
    fields >> state >> parent >> group >> session;
    return fields ? session : -1;
}

// The newest process with the given name in the session the measured
// command was started in (its own): never another program's process of the
// same name, which may be running on the same machine.
pid_t FindProcess(const std::string& name, pid_t session) {
    pid_t found = -1;
    DIR* proc = opendir("/proc");
    if (!proc) {
        return -1;
    }
    while (dirent* entry = readdir(proc)) {
        const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
        if (pid <= 0) {
            continue;
        }
        std::ifstream comm("/proc/" + std::string(entry->d_name) + "/comm");
        std::string text;
        if (std::getline(comm, text) && text == name && SessionOf(pid) == session) {
            found = std::max(found, pid);
        }
    }
    closedir(proc);
    return found;
}

// A "Name:   1234 kB" line of /proc/<pid>/status.
long StatusKb(pid_t pid, const char* field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const std::size_t length = std::strlen(field);
    while (std::getline(status, line)) {
        if (line.compare(0, length, field) == 0) {
            return std::atol(line.c_str() + length);
        }
    }
    return -1;
}

// Xvfb's screen, mapped from the file it keeps it in (-fbdir): an XWD
// header, the colour map, then the pixels, which the server writes in
// place as it draws.
class ScreenFile {
  public:
    bool open(const char* path) {
        const int fd = ::open(path, O_RDONLY);
        if (fd < 0) {
            return false;
        }
        struct stat st {};
        if (fstat(fd, &st) != 0 || st.st_size < 100) {
            ::close(fd);
            return false;
        }
        size_ = static_cast<std::size_t>(st.st_size);
        void* map = mmap(nullptr, size_, PROT_READ, MAP_SHARED, fd, 0);
        ::close(fd);
        if (map == MAP_FAILED) {
            return false;
        }
        base_ = static_cast<const unsigned char*>(map);
        // The header is big-endian 32-bit words: header size first, the
        // number of colour map entries at word 19 (12 bytes each).
        const auto word = [&](int i) {
            const unsigned char* p = base_ + 4 * i;
            return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 |
                   std::uint32_t(p[2]) << 8 | p[3];
        };
        pixels_ = word(0) + 12 * static_cast<std::size_t>(word(19));
        if (pixels_ >= size_) {
            return false;
        }
        return true;
    }
    std::vector<unsigned char> snapshot() const {
        return std::vector<unsigned char>(base_ + pixels_, base_ + size_);
    }
    bool equals(const std::vector<unsigned char>& picture) const {
        return picture.size() == size_ - pixels_ &&
               std::memcmp(picture.data(), base_ + pixels_, picture.size()) == 0;
    }
    bool valid() const { return base_ != nullptr; }

  private:
    const unsigned char* base_ = nullptr;
    std::size_t size_ = 0;
    std::size_t pixels_ = 0;
};

// Waits until the screen has not changed for a while: the previous
// program's window is gone and the desktop is drawn again.
std::vector<unsigned char> QuietScreen(const ScreenFile& screen) {
    std::vector<unsigned char> picture = screen.snapshot();
    for (int tries = 0; tries < 200; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        if (screen.equals(picture)) {
            break;
        }
        picture = screen.snapshot();
    }
    return picture;
}

struct Program {
    std::string label;
    std::string process;
    std::vector<char*> command;  // null-terminated
    std::vector<double> mapped, firstPixel, painted;
    std::vector<long> residentKb, anonymousKb;
};

struct RunFigures {
    std::optional<double> mapped, firstPixel, painted;
    long residentKb = -1, anonymousKb = -1;
};

constexpr int kIdleMs = 1500;
// How long a picture must stay on the screen to count as painted.
constexpr int kSteadyMs = 100;

std::optional<RunFigures> RunOnce(Program& program, const ScreenFile* screen) {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "no X server\n");
        std::exit(1);
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));

    std::vector<unsigned char> empty;
    if (screen) {
        empty = QuietScreen(*screen);
    }
    // Every picture the screen showed, with the time it was first seen.
    std::vector<std::pair<Clock::time_point, std::vector<unsigned char>>> pictures;
    RunFigures figures;

    pid_t child = 0;
    const auto t0 = Clock::now();
    // In a session of its own, so that only its own processes are found and
    // signalled afterwards.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    const int spawned = posix_spawnp(&child, program.command[0], nullptr, &attributes,
                                     program.command.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0) {
        std::fprintf(stderr, "cannot start %s\n", program.command[0]);
        std::exit(1);
    }
    // Until the window has mapped and then sat idle: watch the X events and
    // the screen, every 100 microseconds.
    const auto giveUp = t0 + std::chrono::seconds(20);
    std::optional<Clock::time_point> idleFrom;
    pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
    for (;;) {
        const auto now = Clock::now();
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY && !figures.mapped) {
                figures.mapped = MsBetween(t0, now);
                idleFrom = now;
            }
            std::free(event);
        }
        if (screen) {
            const std::vector<unsigned char>& last =
                pictures.empty() ? empty : pictures.back().second;
            if (!screen->equals(last)) {
                pictures.emplace_back(now, screen->snapshot());
            }
        }
        if (now > giveUp || (idleFrom && now - *idleFrom > std::chrono::milliseconds(kIdleMs))) {
            break;
        }
        poll(&fd, 1, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    if (!figures.mapped) {
        std::fprintf(stderr, "%s: no window within 20 s\n", program.label.c_str());
    }
    if (screen && !pictures.empty()) {
        figures.firstPixel = MsBetween(t0, pictures.front().first);
        // The first picture the screen kept for a while: later changes (a
        // blinking cursor) do not count, nor does a picture half drawn.
        for (std::size_t k = 0; k < pictures.size(); ++k) {
            const Clock::time_point until =
                k + 1 < pictures.size() ? pictures[k + 1].first : Clock::now();
            if (until - pictures[k].first >= std::chrono::milliseconds(kSteadyMs)) {
                figures.painted = MsBetween(t0, pictures[k].first);
                break;
            }
        }
    }
    const pid_t running = FindProcess(program.process, child);
    if (running > 0) {
        figures.residentKb = StatusKb(running, "VmRSS:");
        figures.anonymousKb = StatusKb(running, "RssAnon:");
        kill(running, SIGTERM);
    }
    if (running != child) {
        kill(child, SIGTERM);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Wait for a program that left its starter behind to go too.
    for (int i = 0; i < 200 && running > 0 && kill(running, 0) == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    xcb_disconnect(c);
    if (!figures.mapped) {
        return std::nullopt;
    }
    return figures;
}

double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

long MedianKb(std::vector<long> values) {
    if (values.empty()) {
        return -1;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(stderr,
                     "usage: %s <runs> [--fb <screen file>] -- <label> <process> <program> "
                     "[args...] [-- ...]\n",
                     argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    int i = 2;
    ScreenFile screenFile;
    const ScreenFile* screen = nullptr;
    if (std::strcmp(argv[i], "--fb") == 0 && i + 1 < argc) {
        if (!screenFile.open(argv[i + 1])) {
            std::fprintf(stderr, "cannot read the screen file %s\n", argv[i + 1]);
            return 2;
        }
        screen = &screenFile;
        i += 2;
    }
    std::vector<Program> programs;
    while (i < argc && std::strcmp(argv[i], "--") == 0) {
        ++i;
        if (i + 2 >= argc) {
            std::fprintf(stderr, "a program needs a label, a process name and a command\n");
            return 2;
        }
        Program program;
        program.label = argv[i++];
        program.process = argv[i++];
        while (i < argc && std::strcmp(argv[i], "--") != 0) {
            program.command.push_back(argv[i++]);
        }
        program.command.push_back(nullptr);
        programs.push_back(std::move(program));
    }
    if (programs.empty()) {
        return 2;
    }
    tovix::bench::PrintConditions("start");
    // One untimed start each: caches filled, programs' own first-run work
    // (dmenu's list of programs) done.
    for (Program& program : programs) {
        RunOnce(program, screen);
    }
    for (int run = 0; run < runs; ++run) {
        // The order turns each run, so none always goes first.
        for (std::size_t k = 0; k < programs.size(); ++k) {
            Program& program = programs[(run + k) % programs.size()];
            if (const std::optional<RunFigures> f = RunOnce(program, screen)) {
                program.mapped.push_back(*f->mapped);
                if (f->firstPixel) {
                    program.firstPixel.push_back(*f->firstPixel);
                }
                if (f->painted) {
                    program.painted.push_back(*f->painted);
                }
                if (f->residentKb >= 0) {
                    program.residentKb.push_back(f->residentKb);
                    program.anonymousKb.push_back(f->anonymousKb);
                }
            }
        }
    }
    std::printf("%d runs each, medians; ratios against %s\n", runs, programs.front().label.c_str());
    std::printf("%-25s %17s %17s %17s %16s %16s\n", "", "start to mapped", "to first pixel",
                "to painted", "idle RSS", "own anonymous");
    const Program& peer = programs.front();
    const auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    for (const Program& p : programs) {
        std::printf(
            "%-25s %7.1f ms %5.2fx %7.1f ms %5.2fx %7.1f ms %5.2fx %7ld KiB %4.2fx %6ld "
            "KiB %4.2fx\n",
            p.label.c_str(), Median(p.mapped), ratio(Median(p.mapped), Median(peer.mapped)),
            Median(p.firstPixel), ratio(Median(p.firstPixel), Median(peer.firstPixel)),
            Median(p.painted), ratio(Median(p.painted), Median(peer.painted)),
            MedianKb(p.residentKb),
            ratio(double(MedianKb(p.residentKb)), double(MedianKb(peer.residentKb))),
            MedianKb(p.anonymousKb),
            ratio(double(MedianKb(p.anonymousKb)), double(MedianKb(peer.anonymousKb))));
    }
    tovix::bench::PrintConditions("end");
    return 0;
}
