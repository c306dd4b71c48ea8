/* The arithmetic of the resource probe: raw counts in, percentages and the
 * kinds' answers out. Nothing here touches the machine, so every rule can be
 * checked with exact figures. */
#ifndef TOVIX_PROBE_RESOURCE_FIGURES_H
#define TOVIX_PROBE_RESOURCE_FIGURES_H

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The answer when no figure can be had. */
#define HG_NO_FIGURE (-1)

/* The resource kinds a caller asks for (the low byte of the argument). */
#define HG_KIND_GDI 0
#define HG_KIND_USER 1
#define HG_KIND_SYSTEM 2

/* Physical memory as the kernel reports it, in kB. */
typedef struct hg_memory {
    uint64_t total_kb;     /* MemTotal */
    uint64_t available_kb; /* MemAvailable */
} hg_memory;

/* A pool of slots: X client slots, or tasks against a task limit. */
typedef struct hg_slots {
    uint64_t in_use;
    uint64_t capacity;
} hg_slots;

/* The figures of the last call that produced both. Nothing reads them back;
 * they are what the probe last saw. */
typedef struct hg_kept {
    uint16_t last_user;
    uint16_t last_gdi;
} hg_kept;

/* The GDI figure: the floor of 100 * available / total, at most 100;
 * HG_NO_FIGURE when the total is 0. */
int hg_gdi_percent(hg_memory memory);

/* The free share of a pool: the floor of 100 * (capacity - in_use) /
 * capacity, 0 when the pool is full, over-full or has no capacity. */
int hg_free_slots_percent(hg_slots slots);

/* How many clients an X server can hold, from the resource-ID mask of its
 * connection setup: resource IDs have 29 bits, the mask covers the bits of
 * one client's IDs and the bits above it number the client. 0 when the mask
 * is not a run of low bits within those 29. */
uint64_t hg_x_client_capacity(uint32_t resource_id_mask);

/* The free share of the process capacity: the scarcer of the system's task
 * limit and the user's. Either pool may be missing (NULL); HG_NO_FIGURE when
 * both are. */
int hg_process_percent(const hg_slots* system_tasks, const hg_slots* user_tasks);

/* Whether the user's task limit can leave less free than the system's pool
 * (NULL when unknown). The user's tasks are among the system's, so a limit
 * at or above the system's capacity never binds first, and the user's tasks
 * need not be counted. */
bool hg_user_limit_can_bind(uint64_t user_limit, const hg_slots* system_tasks);

/* The answer to one call. Both figures are percentages, or HG_NO_FIGURE when
 * they could not be read. When either is missing the answer is HG_NO_FIGURE
 * for every kind and the kept figures stay as they were; otherwise they are
 * kept and the low byte of the argument picks the kind: GDI, USER, or for
 * the system kind the GDI figure when it is strictly smaller, else the USER
 * figure. Any other kind has no figure. */
int32_t hg_answer(hg_kept* kept, int gdi_percent, int user_percent, uint32_t argument);

#ifdef __cplusplus
}
#endif

#endif
