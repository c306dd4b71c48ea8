// The probe's readers on real files in temporary folders, and whole calls of
// the probe against those files.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "probe/MemorySource.h"
#include "probe/Probe.h"
#include "probe/ProcessSlots.h"

namespace {

// Gives each test a temporary folder with imitations of the kernel's files, and an hg_sources that
// points the probe at them. The files have to be written before the probe is called, since
// fixtureSources only builds paths and does not check that anything exists there.
class ProbeFiles : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(root_.isValid()); }

    std::string path(const QString& relative) const {
        return QFile::encodeName(root_.filePath(relative)).toStdString();
    }

    // Returns void because the ASSERT macros need it. A failed assertion leaves only this helper,
    // and the calling test runs on. The file is closed on return, so its content is flushed before
    // the probe opens it.
    void write(const QString& relative, const QByteArray& content) {
        const QString file = root_.filePath(relative);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_EQ(out.write(content), content.size());
    }

    // The Uid line holds the real id first and then three others, here all set to the effective
    // id, so a reader that takes the wrong column gets a different user. Without a thread count
    // the Threads line is left out altogether.
    static QByteArray statusText(uid_t realUid, uid_t effectiveUid, std::optional<int> threads) {
        QByteArray text = "Name:\tsomething\nState:\tS (sleeping)\nPid:\t1\n";
        text += "Uid:\t" + QByteArray::number(realUid) + "\t" + QByteArray::number(effectiveUid) +
                "\t" + QByteArray::number(effectiveUid) + "\t" + QByteArray::number(effectiveUid) +
                "\n";
        text += "VmRSS:\t1000 kB\n";
        if (threads) {
            text += "Threads:\t" + QByteArray::number(*threads) + "\n";
        }
        text += "voluntary_ctxt_switches:\t10\n";
        return text;
    }

    // A process folder tree in which the calling user has six tasks.
    void writeProcessTree() {
        // The caller's six tasks are 3 from process 1, 2 from 333 and 1 from 4444. Judging by the
        // effective id would lose the 2 of process 333 and give 4. Each folder that is not a
        // process number would add 50 if it were counted, so a mistake there shows clearly.
        const uid_t me = getuid();
        write("proc/1/status", statusText(me, me, 3));
        write("proc/22/status", statusText(me + 1, me + 1, 5));       // someone else's
        write("proc/333/status", statusText(me, me + 1, 2));          // ours by the real user
        write("proc/4444/status", statusText(me, me, std::nullopt));  // counts as one
        // A folder without a status file must be passed over without failing the whole count.
        ASSERT_TRUE(QDir(root_.path()).mkpath("proc/55555"));         // ended during the walk
        write("proc/self/status", statusText(me, me, 50));            // not a process number
        write("proc/12a/status", statusText(me, me, 50));
    }

    void writeSystemFiles() {
        write("meminfo", "MemTotal:  1000 kB\nMemFree:  100 kB\nMemAvailable:  350 kB\n");
        write("loadavg", "0.50 0.40 0.30 2/400 12345\n");
        write("threads-max", "1000\n");
        write("pid_max", "4194304\n");
        writeProcessTree();
    }

    // The returned struct holds bare pointers into this fixture's strings, so it must not outlive
    // the fixture, and a later call may invalidate the pointers of an earlier result. The closing
    // false keeps the X server out of the USER figure; a test that wants it sets use_x itself.
    hg_sources fixtureSources() {
        meminfo_ = path("meminfo");
        proc_ = path("proc");
        loadavg_ = path("loadavg");
        threadsMax_ = path("threads-max");
        pidMax_ = path("pid_max");
        return hg_sources{meminfo_.c_str(),    proc_.c_str(),   loadavg_.c_str(),
                          threadsMax_.c_str(), pidMax_.c_str(), false};
    }

    QTemporaryDir root_;
    // Own the path text that the hg_sources pointers refer to.
    std::string meminfo_, proc_, loadavg_, threadsMax_, pidMax_;
};

TEST_F(ProbeFiles, MemoryFromAMeminfoFile) {
    write("meminfo", "MemTotal:  1000 kB\nMemAvailable:  350 kB\n");
    hg_memory memory{};
    ASSERT_TRUE(hg_read_memory(path("meminfo").c_str(), &memory));
    EXPECT_EQ(memory.total_kb, 1000u);
    EXPECT_EQ(memory.available_kb, 350u);

    EXPECT_FALSE(hg_read_memory(path("missing").c_str(), &memory));
    // Linux lets a folder be opened for reading and fails only at the read itself, so the reader
    // has to notice errors at that later step too.
    EXPECT_FALSE(hg_read_memory(root_.path().toLocal8Bit().constData(), &memory)) << "a folder";
    // MemFree must not stand in for a missing MemAvailable.
    write("old-kernel", "MemTotal:  1000 kB\nMemFree:  350 kB\n");
    EXPECT_FALSE(hg_read_memory(path("old-kernel").c_str(), &memory));
}

TEST_F(ProbeFiles, SystemTasksAgainstTheSmallerKernelLimit) {
    write("loadavg", "0.50 0.40 0.30 2/400 12345\n");
    write("threads-max", "1000\n");
    write("pid_max", "4194304\n");
    write("small-pid-max", "300\n");
    write("no-slash", "0.50 0.40 0.30 400 12345\n");
    struct Case {
        const char* loadavg;
        const char* threadsMax;
        const char* pidMax;
        bool read;
        hg_slots expected;
    };
    // The count in use is the number after the slash, 400, not the 2 before it. The capacity is
    // the smaller of the two limits; if one file is missing the other serves alone, and if both
    // are missing the read fails. With a limit of 300 the result is 400 in use of 300, so the
    // reader does not clamp and its callers must cope with more in use than capacity.
    const Case cases[] = {
        {"loadavg", "threads-max", "pid_max", true, {400, 1000}},
        {"loadavg", "threads-max", "small-pid-max", true, {400, 300}},
        {"loadavg", "missing", "pid_max", true, {400, 4194304}},
        {"loadavg", "threads-max", "missing", true, {400, 1000}},
        {"loadavg", "missing", "missing", false, {}},
        {"missing", "threads-max", "pid_max", false, {}},
        {"no-slash", "threads-max", "pid_max", false, {}},
    };
    for (const Case& c : cases) {
        hg_slots tasks{};
        ASSERT_EQ(hg_read_system_tasks(path(c.loadavg).c_str(), path(c.threadsMax).c_str(),
                                       path(c.pidMax).c_str(), &tasks),
                  c.read)
            << c.loadavg << " " << c.threadsMax << " " << c.pidMax;
        if (c.read) {
            EXPECT_EQ(tasks.in_use, c.expected.in_use);
            EXPECT_EQ(tasks.capacity, c.expected.capacity);
        }
    }
}

TEST_F(ProbeFiles, UserTasksCountThreadsOfTheRealUser) {
    writeProcessTree();
    std::uint64_t tasks = 0;
    ASSERT_TRUE(hg_count_user_tasks(path("proc").c_str(), getuid(), &tasks));
    EXPECT_EQ(tasks, 6u);
    // The other user owns just the 5 threads of process 22. Process 333 has that user only as its
    // effective id, and counting it would give 7.
    ASSERT_TRUE(hg_count_user_tasks(path("proc").c_str(), getuid() + 1, &tasks));
    EXPECT_EQ(tasks, 5u);
    // A folder that cannot be opened is a failure, not a count of zero.
    EXPECT_FALSE(hg_count_user_tasks(path("missing").c_str(), getuid(), &tasks));
}

TEST_F(ProbeFiles, UserTasksOfALiveProcessFollowItsThreads) {
    // A process folder that holds only this test program, read through the
    // kernel's own status text.
    const QString self = QString::number(getpid());
    ASSERT_TRUE(QDir(root_.path()).mkpath("proc"));
    // The link brings in this process alone, so other processes of the same user cannot change the
    // count between the two readings.
    ASSERT_TRUE(QFile::link("/proc/" + self, root_.filePath("proc/" + self)));
    std::uint64_t before = 0;
    ASSERT_TRUE(hg_count_user_tasks(path("proc").c_str(), getuid(), &before));
    EXPECT_GE(before, 1u);

    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // Sized once and never grown, because the threads keep references to its elements.
    std::vector<std::promise<void>> started(5);
    std::vector<std::thread> threads;
    for (auto& s : started) {
        // Each thread takes its own copy of the shared future, reports that it runs, and then
        // stays alive until it is released.
        threads.emplace_back([&s, released] {
            s.set_value();
            released.wait();
        });
    }
    // Without this wait the count could be taken before all five threads are running.
    for (auto& s : started) {
        s.get_future().wait();
    }
    std::uint64_t during = 0;
    // EXPECT rather than ASSERT: returning here would destroy threads that are still joinable,
    // which terminates the program.
    EXPECT_TRUE(hg_count_user_tasks(path("proc").c_str(), getuid(), &during));
    // Has to come before the joins, since the threads wait for it and would otherwise never end.
    release.set_value();
    for (auto& t : threads) {
        t.join();
    }
    EXPECT_EQ(during, before + 5);
}

// Sets the soft RLIMIT_NPROC for the span of a test; lowering it is always
// allowed, and the old value is put back.
class ProcessLimit {
  public:
    explicit ProcessLimit(rlim_t soft) {
        getrlimit(RLIMIT_NPROC, &saved_);
        rlimit lowered = saved_;
        // Only the soft limit changes. The hard limit stays as it was, so the destructor can raise
        // the soft one again without privileges.
        lowered.rlim_cur = soft;
        // Fails when the requested value lies above the hard limit, so tests check applied()
        // before relying on the limit.
        applied_ = setrlimit(RLIMIT_NPROC, &lowered) == 0;
    }
    ~ProcessLimit() { setrlimit(RLIMIT_NPROC, &saved_); }
    // A copy's destructor would put the old limit back while the original was still meant to hold.
    ProcessLimit(const ProcessLimit&) = delete;
    ProcessLimit& operator=(const ProcessLimit&) = delete;
    bool applied() const { return applied_; }

  private:
    rlimit saved_{};
    bool applied_ = false;
};

TEST_F(ProbeFiles, AWholeCallAnswersEveryKindFromTheFiles) {
    writeSystemFiles();
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_NPROC, &limit), 0);
    // The user's own limit must not decide the result here. At 1000 the user's 6 tasks leave over
    // 99 % free, well above the system's 60 %.
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < 1000) {
        GTEST_SKIP() << "RLIMIT_NPROC is too low for the system limit to be the scarcer";
    }
    const hg_sources sources = fixtureSources();
    // GDI 350 of 1000 kB = 35 %; USER: the system's 400 of 1000 tasks (60 %
    // free) is scarcer than the user's 6 tasks.
    struct Case {
        std::uint32_t argument;
        std::int32_t expected;
    };
    // Only the low byte selects the kind: 256 + 1 acts as 1 and 0x7F00 as 0. Kind 2 gives the
    // smaller figure, 35 of 35 and 60.
    for (Case c : {Case{0, 35}, Case{1, 60}, Case{2, 35}, Case{256 + 1, 60}, Case{0x7F00, 35}}) {
        hg_kept kept{};
        EXPECT_EQ(hg_probe(&sources, &kept, c.argument), c.expected) << c.argument;
        // Both figures are stored on each call, whichever kind was asked for.
        EXPECT_EQ(kept.last_gdi, 35);
        EXPECT_EQ(kept.last_user, 60);
    }
}

TEST_F(ProbeFiles, TheUsersProcessLimitCountsWhenItIsScarcer) {
    writeSystemFiles();
    const hg_sources sources = fixtureSources();
    // While this holds, starting a new thread or process can fail, so the test does nothing but
    // call the probe.
    ProcessLimit limit(10);  // 6 of 10 tasks: 40 % free, below the system's 60 %
    ASSERT_TRUE(limit.applied());
    hg_kept kept{};
    EXPECT_EQ(hg_probe(&sources, &kept, 1), 40);
    // The smaller of 35 for memory and 40 for tasks; the lower limit changes the USER figure but
    // not this one.
    EXPECT_EQ(hg_probe(&sources, &kept, 2), 35);
}

TEST_F(ProbeFiles, WithNoXServerTheUserFigureIsTheProcessCapacity) {
    writeSystemFiles();
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_NPROC, &limit), 0);
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < 1000) {
        GTEST_SKIP() << "RLIMIT_NPROC is too low for the system limit to be the scarcer";
    }
    hg_sources sources = fixtureSources();
    sources.use_x = true;
    const char* saved = std::getenv("DISPLAY");
    // Copied because the pointer from getenv may no longer be valid once setenv or unsetenv has
    // run.
    const std::optional<std::string> display =
        saved != nullptr ? std::optional<std::string>(saved) : std::nullopt;
    // No server listens on display 65000; an empty or missing DISPLAY names
    // none.
    for (const char* value : {":65000", "", static_cast<const char*>(nullptr)}) {
        if (value != nullptr) {
            setenv("DISPLAY", value, 1);
        } else {
            unsetenv("DISPLAY");
        }
        // Fresh for each value, so nothing kept from one display setting can affect the next.
        hg_kept kept{};
        // EXPECT rather than ASSERT, so a failure still reaches the code below that restores
        // DISPLAY for later tests.
        EXPECT_EQ(hg_probe(&sources, &kept, 1), 60) << (value != nullptr ? value : "(unset)");
    }
    // A variable that was unset is removed again and not left as an empty string.
    if (display) {
        setenv("DISPLAY", display->c_str(), 1);
    } else {
        unsetenv("DISPLAY");
    }
}

TEST_F(ProbeFiles, NoFigureForAnyKindWhenEitherFigureCannotBeRead) {
    writeSystemFiles();
    write("old-meminfo", "MemTotal:  1000 kB\nMemFree:  350 kB\n");
    // These strings must outlive the cases, which hold only pointers into them.
    const std::string missing = path("missing");
    const std::string oldMeminfo = path("old-meminfo");
    struct Case {
        const char* what;
        const char* meminfo;  // nullptr: the fixture's
        const char* processFiles;
    };
    const Case cases[] = {
        {"meminfo unreadable", missing.c_str(), nullptr},
        {"meminfo without MemAvailable", oldMeminfo.c_str(), nullptr},
        {"no process figure and no X server", nullptr, missing.c_str()},
    };
    for (const Case& c : cases) {
        hg_sources sources = fixtureSources();
        if (c.meminfo != nullptr) {
            sources.meminfo = c.meminfo;
        }
        // Both the system's count and the user's count lose their source, while the kernel limit
        // files stay readable.
        if (c.processFiles != nullptr) {
            sources.loadavg = c.processFiles;
            sources.proc = c.processFiles;
        }
        // One missing figure spoils each kind, even the one that could be answered: kind 1 fails
        // without memory figures, and kind 0 fails without task figures.
        for (std::uint32_t kind : {0u, 1u, 2u}) {
            // Marker values, 12 for USER and 34 for GDI; a failed call must leave the earlier
            // figures untouched.
            hg_kept kept{12, 34};
            EXPECT_EQ(hg_probe(&sources, &kept, kind), HG_NO_FIGURE) << c.what << ", kind " << kind;
            EXPECT_EQ(kept.last_user, 12) << c.what;
            EXPECT_EQ(kept.last_gdi, 34) << c.what;
        }
    }
}

}  // namespace
