/* The process capacity left on the running system: tasks (threads) in use
 * against the kernel's task limit and against the user's RLIMIT_NPROC. */
#ifndef TOVIX_PROBE_PROCESS_SLOTS_H
#define TOVIX_PROBE_PROCESS_SLOTS_H

#include <stdbool.h>
#include <stdint.h>
#include <sys/types.h>

#include "probe/ResourceFigures.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The whole system's tasks: in use from the fourth field of loadavg
 * ("running/total"), capacity the smaller of threads-max and pid_max (every
 * task takes a process ID). Either limit file may be unreadable; false when
 * both are, or when loadavg is. */
bool hg_read_system_tasks(const char* loadavg_path, const char* threads_max_path,
                          const char* pid_max_path, hg_slots* tasks);

/* Counts the tasks whose real user is `uid`: the "Threads:" of every
 * <proc>/<pid>/status whose "Uid:" starts with it. Processes that end during
 * the walk are passed over. False when the folder cannot be listed. */
bool hg_count_user_tasks(const char* proc_path, uid_t uid, uint64_t* tasks);

/* The calling process's soft RLIMIT_NPROC, which bounds the tasks of its
 * real user. False when it is unlimited. */
bool hg_read_user_task_limit(uint64_t* limit);

#ifdef __cplusplus
}
#endif

#endif
