/*
 * Decides when the displayed figures are due again and turns raw readings into a number and a
 * background colour. No function keeps state: the caller holds the time of the last display and
 * passes it in.
 */
#include "mainwindow/ResourceDisplay.h"

namespace tovix {

namespace {
constexpr int kLargestMemoryFigure = 99;
constexpr std::uint64_t kBytesPerMegabyte = 1024u * 1024u;
}  // namespace

bool ResourceDisplayDue(std::uint32_t now, std::optional<std::uint32_t> lastShown) {
    if (!lastShown) {
        return true;
    }
    // With lastShown 4294967000 and now 1704 the unsigned difference is 2000, which is not yet due
    // because the comparison is strict.
    const std::uint32_t passed = now - *lastShown;
    return passed > kResourceDisplayInterval;
}

int ResourceFigure(std::optional<int> probeAnswer) {
    return probeAnswer.value_or(0);
}

ResourceColour ResourceColourOf(int figure) {
    if (figure >= 50) {
        return ResourceColour::Green;
    }
    return figure >= 20 ? ResourceColour::Yellow : ResourceColour::Red;
}

std::optional<int> MemoryFigure(const std::optional<MemoryStatus>& status) {
    if (!status) {
        return std::nullopt;
    }
    // Added as bytes before the division, so half a megabyte in each part counts as one.
    const std::uint64_t bytes = status->availablePhysical + status->availableVirtual;
    const std::uint64_t megabytes = bytes / kBytesPerMegabyte;
    if (megabytes > static_cast<std::uint64_t>(kLargestMemoryFigure)) {
        return kLargestMemoryFigure;
    }
    return static_cast<int>(megabytes);
}

ResourceColour MemoryColourOf(int figure) {
    if (figure >= 30) {
        return ResourceColour::Green;
    }
    return figure >= 10 ? ResourceColour::Yellow : ResourceColour::Red;
}

}  // namespace tovix
