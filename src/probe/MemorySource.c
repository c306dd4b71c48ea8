#include "probe/MemorySource.h"

#include <fcntl.h>

#include "probe/MemInfoText.h"
#include "probe/SmallFile.h"

bool hg_read_memory(const char* meminfo_path, hg_memory* memory) {
    /* Both lines are among the first few; the whole file is under 2 kB. */
    char text[4096];
    size_t length = 0;
    return hg_read_small_file(AT_FDCWD, meminfo_path, text, sizeof text, &length) &&
           hg_parse_meminfo(text, length, memory);
}
