#pragma once

#include <cstddef>

namespace tovix {

// Strict UTF-8: no overlong forms, no encoded surrogates, nothing above
// U+10FFFF, no truncated sequences. NUL bytes are valid UTF-8; callers that
// refuse them test for them separately.
bool IsValidUtf8(const char* data, std::size_t size);

}  // namespace tovix
