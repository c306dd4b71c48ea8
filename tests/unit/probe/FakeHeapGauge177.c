/* A stand-in probe library for the binding's tests: its export answers 177,
 * whatever is asked, so a test sees which library was bound. */
#include <stdint.h>

__attribute__((visibility("default"))) int32_t GetUserGdiResource(int32_t kind);

int32_t GetUserGdiResource(int32_t kind) {
    (void)kind;
    return 177;
}
