/* Reading the memory figures out of the text of /proc/meminfo. */
#ifndef TOVIX_PROBE_MEM_INFO_TEXT_H
#define TOVIX_PROBE_MEM_INFO_TEXT_H

#include <stdbool.h>
#include <stddef.h>

#include "probe/ResourceFigures.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Finds the lines "MemTotal:" and "MemAvailable:" (a number of kB each) in
 * the text, which need not end in a NUL. False unless both are there with a
 * number that fits in 64 bits. */
bool hg_parse_meminfo(const char* text, size_t length, hg_memory* memory);

#ifdef __cplusplus
}
#endif

#endif
