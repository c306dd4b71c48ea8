/*
 * Reads one number from bounded text, storing results only on success.
 */
#include "probe/DecimalText.h"

static bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

bool hg_read_decimal(const char** at, const char* end, uint64_t* value) {
    const char* p = *at;
    while (p < end && (*p == ' ' || *p == '\t')) {
        ++p;
    }
    if (p == end || !is_digit(*p)) {
        return false;
    }
    uint64_t number = 0;
    for (; p < end && is_digit(*p); ++p) {
        unsigned digit = (unsigned)(*p - '0');
        /* Checked before multiplying: after 1844674407370955161 a digit 5 still fits UINT64_MAX, a
           6 is refused. */
        if (number > (UINT64_MAX - digit) / 10) {
            return false;
        }
        number = number * 10 + digit;
    }
    *value = number;
    *at = p;
    return true;
}
