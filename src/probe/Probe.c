/*
 * Turns raw counts from the machine into two percentages and one answer. hg_probe obtains the
 * memory figure and the slot figure in turn and hands both to hg_answer, which chooses between
 * them and updates the caller's record. The slot figure falls back to task counts when the X
 * server is not to be asked or gives no answer.
 */
#include "probe/Probe.h"

#include <stddef.h>
#include <unistd.h>

#include "probe/MemorySource.h"
#include "probe/ProcessSlots.h"
#include "probe/XClientSlots.h"

const hg_sources hg_system_sources = {
    .meminfo = "/proc/meminfo",
    .proc = "/proc",
    .loadavg = "/proc/loadavg",
    .threads_max = "/proc/sys/kernel/threads-max",
    .pid_max = "/proc/sys/kernel/pid_max",
    .use_x = true,
};

int hg_probe_gdi(const hg_sources* sources) {
    hg_memory memory;
    return hg_read_memory(sources->meminfo, &memory) ? hg_gdi_percent(memory) : HG_NO_FIGURE;
}

static int process_capacity_percent(const hg_sources* sources) {
    hg_slots system_tasks;
    bool have_system = hg_read_system_tasks(sources->loadavg, sources->threads_max,
                                            sources->pid_max, &system_tasks);
    /* Counting the user's tasks walks every process; it is done only when
     * the user's limit can be the scarcer one. */
    hg_slots user_tasks;
    bool have_user = false;
    uint64_t limit = 0;
    /* The order matters: limit is set by the first call before the second compares it. With a
       system capacity of 32768, a limit of 40000 stops here. */
    if (hg_read_user_task_limit(&limit) &&
        hg_user_limit_can_bind(limit, have_system ? &system_tasks : NULL) &&
        hg_count_user_tasks(sources->proc, getuid(), &user_tasks.in_use)) {
        user_tasks.capacity = limit;
        have_user = true;
    }
    /* A pool that was not read holds no values yet, so NULL goes in its place. */
    return hg_process_percent(have_system ? &system_tasks : NULL, have_user ? &user_tasks : NULL);
}

int hg_probe_user(const hg_sources* sources) {
    hg_slots clients;
    if (sources->use_x && hg_read_x_client_slots(&clients)) {
        return hg_free_slots_percent(clients);
    }
    return process_capacity_percent(sources);
}

int32_t hg_probe(const hg_sources* sources, hg_kept* kept, uint32_t argument) {
    /* Both figures are read whatever the kind. */
    int gdi = hg_probe_gdi(sources);
    int user = hg_probe_user(sources);
    return hg_answer(kept, gdi, user, argument);
}
