#pragma once
// Names as the kernel has them, bytes that need not be UTF-8: files and
// folders planted under them, and programs run with such arguments (QProcess
// and QFile take text, which cannot carry them).

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QList>
#include <QString>
#include <cerrno>
#include <vector>

extern char** environ;

namespace tovix::test {

// The bytes of a path given as text (always UTF-8), to append a name to.
inline QByteArray NativeBytes(const QString& path) {
    return QFile::encodeName(path);
}

// Makes an empty file (mode 0700 when executable, else 0600) or a folder
// (0700); false when it cannot.
inline bool PlantNativeFile(const QByteArray& path, bool executable = false) {
    const int fd =
        ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, executable ? 0700 : 0600);
    return fd >= 0 && ::close(fd) == 0;
}
inline bool PlantNativeFolder(const QByteArray& path) {
    return ::mkdir(path.constData(), 0700) == 0;
}
inline bool NativeExists(const QByteArray& path) {
    return ::access(path.constData(), F_OK) == 0;
}

// Removes a file or a folder tree named by bytes (which QDir cannot remove
// when a name in it is not UTF-8); links are removed, never followed.
inline bool RemoveNativeTree(const QByteArray& path) {
    struct stat status {};
    if (::lstat(path.constData(), &status) != 0) {
        return errno == ENOENT;
    }
    if (!S_ISDIR(status.st_mode)) {
        return ::unlink(path.constData()) == 0;
    }
    std::vector<QByteArray> names;
    if (DIR* folder = ::opendir(path.constData())) {
        while (const dirent* entry = ::readdir(folder)) {
            const QByteArray name(entry->d_name);
            if (name != "." && name != "..") {
                names.push_back(name);
            }
        }
        ::closedir(folder);
    }
    bool removed = true;
    for (const QByteArray& name : names) {
        removed = RemoveNativeTree(path + '/' + name) && removed;
    }
    return ::rmdir(path.constData()) == 0 && removed;
}

// Puts the file at source under the name target, as a file of its own (a
// hard link where both are on one file system, else a copy with the mode
// 0755), so that the kernel names target as its real path; false when it
// cannot.
inline bool PlaceFileAs(const QString& source, const QByteArray& target) {
    if (::link(NativeBytes(source).constData(), target.constData()) == 0) {
        return true;
    }
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        return false;
    }
    const int fd = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0755);
    if (fd < 0) {
        return false;
    }
    bool written = true;
    while (written && !in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        written =
            !chunk.isEmpty() &&
            ::write(fd, chunk.constData(), static_cast<std::size_t>(chunk.size())) == chunk.size();
    }
    return ::close(fd) == 0 && written;
}

// A program run to its end with an argument vector of bytes and the test's
// own environment.
struct NativeRun {
    int exitCode = -1;  // -1: it did not end normally in time
    QByteArray out;
    QByteArray err;
};

inline NativeRun RunNative(const QByteArray& program, const QList<QByteArray>& arguments,
                           int timeoutMs = 30000) {
    NativeRun run;
    int outPipe[2];
    int errPipe[2];
    if (::pipe2(outPipe, O_CLOEXEC) != 0) {
        return run;
    }
    if (::pipe2(errPipe, O_CLOEXEC) != 0) {
        ::close(outPipe[0]);
        ::close(outPipe[1]);
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::vector<QByteArray> storage{program};
    storage.insert(storage.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (QByteArray& argument : storage) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned =
        ::posix_spawn(&pid, program.constData(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    if (spawned != 0) {
        ::close(outPipe[0]);
        ::close(errPipe[0]);
        return run;
    }
    // Both streams to their ends, or the time is up.
    const QDeadlineTimer deadline(timeoutMs);
    pollfd streams[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    QByteArray* into[2] = {&run.out, &run.err};
    int open = 2;
    while (open > 0 && !deadline.hasExpired()) {
        if (::poll(streams, 2, static_cast<int>(deadline.remainingTime())) <= 0) {
            continue;
        }
        for (int i = 0; i < 2; ++i) {
            if (streams[i].fd < 0 || streams[i].revents == 0) {
                continue;
            }
            char buffer[4096];
            const ssize_t got = ::read(streams[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                into[i]->append(buffer, got);
            } else {
                ::close(streams[i].fd);
                streams[i].fd = -1;
                --open;
            }
        }
    }
    for (const pollfd& stream : streams) {
        if (stream.fd >= 0) {
            ::close(stream.fd);
        }
    }
    if (open > 0) {
        ::kill(pid, SIGKILL);
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) == pid && open == 0 && WIFEXITED(status)) {
        run.exitCode = WEXITSTATUS(status);
    }
    return run;
}

}  // namespace tovix::test
