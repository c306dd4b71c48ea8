/* The client slots of the X server that DISPLAY names. */
#ifndef TOVIX_PROBE_X_CLIENT_SLOTS_H
#define TOVIX_PROBE_X_CLIENT_SLOTS_H

#include <stdbool.h>

#include "probe/ResourceFigures.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Clients in use from the X-Resource extension's client list (the server's
 * own client 0 included, since it holds a slot too), capacity from the
 * resource-ID mask of the connection setup. False when DISPLAY is unset or
 * empty, no server answers there, or the server lacks X-Resource.
 *
 * One connection is kept between calls and reused while it still belongs to
 * this process, still serves the server DISPLAY names, and still works;
 * otherwise it is given up and a new one opened. Not for concurrent calls. */
bool hg_read_x_client_slots(hg_slots* slots);

/* Gives up the kept connection: closes it when this process opened it, only
 * forgets it in a child made by fork (the socket is the parent's). */
void hg_close_x_connection(void);

#ifdef __cplusplus
}
#endif

#endif
