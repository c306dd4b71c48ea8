/* Reading the short text files of /proc and /proc/sys. */
#ifndef TOVIX_PROBE_SMALL_FILE_H
#define TOVIX_PROBE_SMALL_FILE_H

#include <stdbool.h>
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Reads the file at `path` (relative paths from the directory descriptor
 * `directory`, which may be AT_FDCWD) into the buffer, up to its size; what
 * lies beyond is left unread. False when the file cannot be opened or a read
 * fails. */
bool hg_read_small_file(int directory, const char* path, char* buffer, size_t size, size_t* length);

#ifdef __cplusplus
}
#endif

#endif
