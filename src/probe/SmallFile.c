/*
 * Fills the caller's buffer by repeated reads until the file ends, the buffer is full or a read
 * fails. The bytes are not NUL-terminated, so callers must go by the length.
 */
#include "probe/SmallFile.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

bool hg_read_small_file(int directory, const char* path, char* buffer, size_t size,
                        size_t* length) {
    int fd = openat(directory, path, O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return false;
    }
    size_t filled = 0;
    bool ok = true;
    while (filled < size) {
        ssize_t got = read(fd, buffer + filled, size - filled);
        /* Interrupted before any byte arrived: filled is still right, so the read is simply
           repeated. */
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            ok = false;
            break;
        }
        if (got == 0) {
            break;
        }
        filled += (size_t)got;
    }
    close(fd);
    *length = filled;
    return ok;
}
