/* One call of the probe: read both figures from the machine, then answer. */
#ifndef TOVIX_PROBE_PROBE_H
#define TOVIX_PROBE_PROBE_H

#include <stdbool.h>
#include <stdint.h>

#include "probe/ResourceFigures.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Where the figures come from. */
typedef struct hg_sources {
    const char* meminfo;     /* MemTotal and MemAvailable */
    const char* proc;        /* the process folders, for the user's tasks */
    const char* loadavg;     /* the system's task count */
    const char* threads_max; /* the kernel's thread limit */
    const char* pid_max;     /* the kernel's process ID limit */
    bool use_x;              /* ask the X server that DISPLAY names first */
} hg_sources;

/* The running system's own files, with the X server. */
extern const hg_sources hg_system_sources;

/* The GDI figure: the free share of physical memory; HG_NO_FIGURE when it
 * cannot be read. */
int hg_probe_gdi(const hg_sources* sources);

/* The USER figure: the free share of the X server's client slots, or where
 * no X server answers (or it lacks X-Resource) the free share of the process
 * capacity; HG_NO_FIGURE when neither can be read. */
int hg_probe_user(const hg_sources* sources);

/* Reads both figures afresh and answers for the kind in the argument's low
 * byte, keeping the figures in `kept` when both were read. */
int32_t hg_probe(const hg_sources* sources, hg_kept* kept, uint32_t argument);

#ifdef __cplusplus
}
#endif

#endif
