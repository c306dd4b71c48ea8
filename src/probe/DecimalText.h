/* Unsigned decimal numbers inside kernel text files. */
#ifndef TOVIX_PROBE_DECIMAL_TEXT_H
#define TOVIX_PROBE_DECIMAL_TEXT_H

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Skips blanks and tabs, then reads decimal digits up to `end`. On success
 * `*at` points past the last digit. False when no digit follows the blanks
 * or the number does not fit in 64 bits; `*at` is then unchanged. */
bool hg_read_decimal(const char** at, const char* end, uint64_t* value);

#ifdef __cplusplus
}
#endif

#endif
