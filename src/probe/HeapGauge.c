#include "probe/heapgauge.h"

#include "probe/Probe.h"
#include "probe/XClientSlots.h"

static hg_kept kept_figures;

int32_t GetUserGdiResource(int32_t kind) {
    return hg_probe(&hg_system_sources, &kept_figures, (uint32_t)kind);
}

/* Runs when the library is unloaded and at the end of the process; in a
 * child made by fork it leaves the parent's X connection alone. */
__attribute__((destructor)) static void close_kept_connection(void) {
    hg_close_x_connection();
}
