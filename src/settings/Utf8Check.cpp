/*
 * Checks a byte range for well-formed UTF-8 in one forward pass that stops at the first fault.
 * Each round skips eight ASCII bytes, skips one, or takes a whole multi-byte sequence whose lead
 * byte fixes its length and the range of its second byte. An empty range is valid.
 */
#include "settings/Utf8Check.h"

#include <cstdint>
#include <cstring>

namespace tovix {

namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

bool IsValidUtf8(const char* data, std::size_t size) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    std::size_t i = 0;
    while (i < size) {
        // Plain ASCII eight bytes at a time: most of a settings file is.
        if (i + 8 <= size) {
            std::uint64_t chunk;
            // Copying avoids an unaligned read. Byte order does not matter, since the mask tests
            // the top bit of every byte alike.
            std::memcpy(&chunk, bytes + i, sizeof chunk);
            if ((chunk & 0x8080808080808080ULL) == 0) {
                i += 8;
                continue;
            }
        }
        const unsigned char lead = bytes[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        // The usual continuation range; four lead bytes narrow it below.
        unsigned char secondMin = 0x80;
        unsigned char secondMax = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) {
                secondMin = 0xA0;  // overlong below U+0800
            } else if (lead == 0xED) {
                secondMax = 0x9F;  // U+D800..U+DFFF are surrogates
            }
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) {
                secondMin = 0x90;  // overlong below U+10000
            } else if (lead == 0xF4) {
                secondMax = 0x8F;  // above U+10FFFF
            }
        } else {
            return false;  // a stray continuation byte, C0, C1 or F5..FF
        }
        // Must precede the reads that follow: E2 82 at the end of the data needs three bytes but
        // has two, and is refused here.
        if (i + length > size) {
            return false;
        }
        const unsigned char second = bytes[i + 1];
        if (second < secondMin || second > secondMax) {
            return false;
        }
        for (std::size_t k = 2; k < length; ++k) {
            if (!IsContinuation(bytes[i + k])) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

}  // namespace tovix
