/* The memory figures of the running system. */
#ifndef TOVIX_PROBE_MEMORY_SOURCE_H
#define TOVIX_PROBE_MEMORY_SOURCE_H

#include <stdbool.h>

#include "probe/ResourceFigures.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Reads MemTotal and MemAvailable from a meminfo file (/proc/meminfo on the
 * running system). False when the file cannot be read or lacks either. */
bool hg_read_memory(const char* meminfo_path, hg_memory* memory);

#ifdef __cplusplus
}
#endif

#endif
