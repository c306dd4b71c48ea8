/*
 * Walks the text line by line, tries each line against the keys still wanted and collects the
 * numbers in a local struct. The caller's struct is written only once both are read, and the scan
 * stops there.
 */
#include "probe/MemInfoText.h"

#include <stdint.h>
#include <string.h>

#include "probe/DecimalText.h"

typedef struct cursor {
    const char* at;
    const char* end;
} cursor;

/* The length test comes first, so memcmp never reads past the line's end. */
static bool starts_with(cursor line, const char* word) {
    size_t length = strlen(word);
    return (size_t)(line.end - line.at) >= length && memcmp(line.at, word, length) == 0;
}

/* The number after the key and its colon; the unit that follows (" kB")
 * is the only one the kernel writes and is not checked. */
static bool read_value(cursor line, size_t key_length, uint64_t* value) {
    const char* at = line.at + key_length;
    return hg_read_decimal(&at, line.end, value);
}

bool hg_parse_meminfo(const char* text, size_t length, hg_memory* memory) {
    static const char total_key[] = "MemTotal:";
    static const char available_key[] = "MemAvailable:";
    bool have_total = false;
    bool have_available = false;
    hg_memory found = {0, 0};

    const char* end = text + length;
    for (const char* at = text; at < end;) {
        const char* newline = memchr(at, '\n', (size_t)(end - at));
        cursor line = {at, newline != NULL ? newline : end};
        if (!have_total && starts_with(line, total_key)) {
            /* sizeof counts the closing NUL, so 10 - 1 = 9 skips "MemTotal:". If the number cannot
               be read the flag stays false and a later line may still supply it. */
            have_total = read_value(line, sizeof total_key - 1, &found.total_kb);
        } else if (!have_available && starts_with(line, available_key)) {
            have_available = read_value(line, sizeof available_key - 1, &found.available_kb);
        }
        if (have_total && have_available) {
            *memory = found;
            return true;
        }
        if (newline == NULL) {
            break;
        }
        at = newline + 1;
    }
    return false;
}
