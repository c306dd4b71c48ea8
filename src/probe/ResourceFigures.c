/*
 * Pure arithmetic on counts passed in by the caller. The percentage functions deal with empty or
 * inconsistent pools before they reach percent_of, which divides without checking. HG_NO_FIGURE
 * passes through the later steps as a marker for a missing value, and hg_answer is the one
 * function that writes to memory of the caller's.
 */
#include "probe/ResourceFigures.h"

#include <stdbool.h>
#include <stddef.h>

/* 100 * part / whole, rounded down, for part <= whole; the product is taken
 * in 128 bits so that no figure the kernel can report overflows. */
static int percent_of(uint64_t part, uint64_t whole) {
    __extension__ typedef unsigned __int128 wide;
    return (int)(((wide)part * 100u) / whole);
}

int hg_gdi_percent(hg_memory memory) {
    if (memory.total_kb == 0) {
        return HG_NO_FIGURE;
    }
    uint64_t available =
        memory.available_kb < memory.total_kb ? memory.available_kb : memory.total_kb;
    return percent_of(available, memory.total_kb);
}

int hg_free_slots_percent(hg_slots slots) {
    /* Testing for an over-full pool first keeps the unsigned subtraction below from wrapping: 5 in
       use of 3 gives 0. */
    if (slots.capacity == 0 || slots.in_use >= slots.capacity) {
        return 0;
    }
    return percent_of(slots.capacity - slots.in_use, slots.capacity);
}

uint64_t hg_x_client_capacity(uint32_t resource_id_mask) {
    const uint32_t resource_id_bits = 29;
    const uint32_t all_ids = (UINT32_C(1) << resource_id_bits) - 1;
    /* Adding 1 to a run of low bits clears them all: 0x1FFFFF + 1 is 0x200000, which shares no bit
       with the mask, and the capacity becomes 2^29 / 2^21 = 256. A mask of 32 ones wraps to 0 and
       passes this test, but fails the range test below. */
    bool run_of_low_bits = (resource_id_mask & (resource_id_mask + 1)) == 0;
    if (resource_id_mask == 0 || !run_of_low_bits || resource_id_mask > all_ids) {
        return 0;
    }
    return ((uint64_t)all_ids + 1) / ((uint64_t)resource_id_mask + 1);
}

int hg_process_percent(const hg_slots* system_tasks, const hg_slots* user_tasks) {
    int scarcer = HG_NO_FIGURE;
    if (system_tasks != NULL) {
        scarcer = hg_free_slots_percent(*system_tasks);
    }
    if (user_tasks != NULL) {
        int user = hg_free_slots_percent(*user_tasks);
        /* The marker is -1, below every percentage, so without the first test a lone user figure
           would be lost. */
        if (scarcer == HG_NO_FIGURE || user < scarcer) {
            scarcer = user;
        }
    }
    return scarcer;
}

bool hg_user_limit_can_bind(uint64_t user_limit, const hg_slots* system_tasks) {
    return system_tasks == NULL || user_limit < system_tasks->capacity;
}

static bool is_percentage(int figure) {
    return figure >= 0 && figure <= 100;
}

int32_t hg_answer(hg_kept* kept, int gdi_percent, int user_percent, uint32_t argument) {
    if (!is_percentage(gdi_percent) || !is_percentage(user_percent)) {
        return HG_NO_FIGURE;
    }
    kept->last_gdi = (uint16_t)gdi_percent;
    kept->last_user = (uint16_t)user_percent;

    switch (argument & 0xFFu) {
        case HG_KIND_GDI:
            return gdi_percent;
        case HG_KIND_USER:
            return user_percent;
        case HG_KIND_SYSTEM:
            return gdi_percent < user_percent ? gdi_percent : user_percent;
        default:
            return HG_NO_FIGURE;
    }
}
