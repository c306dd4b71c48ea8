/* A library with the probe's file name but without its export. */
#include <stdint.h>

__attribute__((visibility("default"))) int32_t GetUserResource(int32_t kind);

int32_t GetUserResource(int32_t kind) {
    return kind;
}
