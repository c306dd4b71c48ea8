/*
 * Gathers task counts and limits from the proc files and from getrlimit. The system's pool needs
 * three small files; the user's count needs a walk over the process folders, where each status
 * file is opened relative to the one folder descriptor and searched line by line. Results are
 * written to the caller's variables only on success, and a process that cannot be read adds
 * nothing instead of failing the walk.
 */
#include "probe/ProcessSlots.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/resource.h>
#include <unistd.h>

#include "probe/DecimalText.h"
#include "probe/SmallFile.h"

static bool read_number_file(const char* path, uint64_t* value) {
    char text[64];
    size_t length = 0;
    if (!hg_read_small_file(AT_FDCWD, path, text, sizeof text, &length)) {
        return false;
    }
    const char* at = text;
    /* The text has no terminating NUL, so the end of the bytes read is passed along as the bound. */
    return hg_read_decimal(&at, text + length, value);
}

/* loadavg reads "0.04 0.01 0.00 1/242 9938": the total comes after the one
 * slash, in the fourth field. */
static bool read_total_tasks(const char* loadavg_path, uint64_t* total) {
    char text[128];
    size_t length = 0;
    if (!hg_read_small_file(AT_FDCWD, loadavg_path, text, sizeof text, &length)) {
        return false;
    }
    const char* slash = memchr(text, '/', length);
    if (slash == NULL) {
        return false;
    }
    const char* at = slash + 1;
    return hg_read_decimal(&at, text + length, total);
}

bool hg_read_system_tasks(const char* loadavg_path, const char* threads_max_path,
                          const char* pid_max_path, hg_slots* tasks) {
    uint64_t threads_max = 0;
    uint64_t pid_max = 0;
    bool have_threads_max = read_number_file(threads_max_path, &threads_max);
    bool have_pid_max = read_number_file(pid_max_path, &pid_max);
    uint64_t in_use = 0;
    if ((!have_threads_max && !have_pid_max) || !read_total_tasks(loadavg_path, &in_use)) {
        return false;
    }
    /* With threads-max 127000 and pid_max 32768 the capacity is 32768. If threads-max was
       unreadable, the capacity starts as pid_max and the comparison below changes nothing. */
    uint64_t capacity = have_threads_max ? threads_max : pid_max;
    if (have_pid_max && pid_max < capacity) {
        capacity = pid_max;
    }
    tasks->in_use = in_use;
    tasks->capacity = capacity;
    return true;
}

/* Accepts names made of digits alone. This also keeps out "self", which leads to the calling
   process and would count its tasks twice. */
static bool is_process_folder(const char* name) {
    if (*name == '\0') {
        return false;
    }
    for (; *name != '\0'; ++name) {
        if (*name < '0' || *name > '9') {
            return false;
        }
    }
    return true;
}

/* The value after "<key>" on the line that starts with it, if any. */
static bool find_field(const char* text, size_t length, const char* key, uint64_t* value) {
    size_t key_length = strlen(key);
    const char* end = text + length;
    for (const char* at = text; at < end;) {
        const char* newline = memchr(at, '\n', (size_t)(end - at));
        const char* line_end = newline != NULL ? newline : end;
        /* The length test comes first, so that memcmp does not run past the end of a short last
           line. */
        if ((size_t)(line_end - at) >= key_length && memcmp(at, key, key_length) == 0) {
            const char* number = at + key_length;
            return hg_read_decimal(&number, line_end, value);
        }
        if (newline == NULL) {
            break;
        }
        at = newline + 1;
    }
    return false;
}

/* The tasks of one process when its real user is `uid`, else 0. A process
 * whose status does not say how many threads it has counts as one. */
static uint64_t tasks_of_process(int proc, const char* pid, uid_t uid) {
    char path[32];
    /* With "/status" and the NUL, 32 bytes leave room for a name of 24 characters; a longer one is
       passed over, not opened under a truncated path. */
    int written = snprintf(path, sizeof path, "%s/status", pid);
    if (written < 0 || (size_t)written >= sizeof path) {
        return 0;
    }
    /* "Uid:" is near the top and "Threads:" in the middle of a file of about
     * 1.5 kB. */
    char text[4096];
    size_t length = 0;
    if (!hg_read_small_file(proc, path, text, sizeof text, &length)) {
        return 0;
    }
    uint64_t real_uid = 0;
    /* The line lists the real, effective, saved and file system user IDs in that order, so the
       first number is the real one. */
    if (!find_field(text, length, "Uid:", &real_uid) || real_uid != (uint64_t)uid) {
        return 0;
    }
    uint64_t threads = 0;
    if (!find_field(text, length, "Threads:", &threads) || threads == 0) {
        return 1;
    }
    return threads;
}

bool hg_count_user_tasks(const char* proc_path, uid_t uid, uint64_t* tasks) {
    int proc = open(proc_path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (proc < 0) {
        return false;
    }
    /* On success the listing owns the descriptor, and closedir closes it; on failure it is still
       ours to close. The walk opens files relative to it, so the listing must stay open until the
       loop ends. */
    DIR* listing = fdopendir(proc);
    if (listing == NULL) {
        close(proc);
        return false;
    }
    uint64_t count = 0;
    for (struct dirent* entry = readdir(listing); entry != NULL; entry = readdir(listing)) {
        if (is_process_folder(entry->d_name)) {
            count += tasks_of_process(proc, entry->d_name, uid);
        }
    }
    closedir(listing);
    *tasks = count;
    return true;
}

bool hg_read_user_task_limit(uint64_t* limit) {
    struct rlimit nproc;
    if (getrlimit(RLIMIT_NPROC, &nproc) != 0 || nproc.rlim_cur == RLIM_INFINITY) {
        return false;
    }
    *limit = (uint64_t)nproc.rlim_cur;
    return true;
}
