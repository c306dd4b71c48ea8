/* libheapgauge.so: the free share of the desktop's USER and GDI resources.
 * The library's one export. */
#ifndef TOVIX_PROBE_HEAPGAUGE_H
#define TOVIX_PROBE_HEAPGAUGE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The percentage (0 to 100) of the kind's resource that is free, or -1 when
 * no figure can be had. Only the argument's low byte is examined: 0 GDI (free
 * physical memory), 1 USER (free X client slots, else free process
 * capacity), 2 the smaller of the two. Any other kind answers -1. Both
 * figures are read afresh at every call. Calls from several threads at once
 * are not supported. */
__attribute__((visibility("default"))) int32_t GetUserGdiResource(int32_t kind);

#ifdef __cplusplus
}
#endif

#endif
