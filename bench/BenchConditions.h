#pragma once

// The conditions a benchmark ran under, printed beside its figures so that
// figures from different runs can be compared: the build type, the
// processor, the cores and the machine's load when it started and ended.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#ifndef TOVIX_BUILD_TYPE
#define TOVIX_BUILD_TYPE "unknown"
#endif

namespace tovix::bench {

inline std::string ProcessorName() {
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpuinfo, line)) {
        if (line.rfind("model name", 0) == 0) {
            const std::size_t colon = line.find(':');
            return colon == std::string::npos ? line : line.substr(colon + 2);
        }
    }
    return "unknown";
}

// The three load averages, as /proc/loadavg gives them.
inline std::string LoadAverage() {
    std::ifstream loadavg("/proc/loadavg");
    std::string one, five, fifteen;
    loadavg >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// "build RelWithDebInfo, AMD EPYC, 15 cores, load 3.1 2.0 1.5"
inline void PrintConditions(const char* when) {
    std::printf("# %s: build %s, %s, %ld cores, load %s\n", when, TOVIX_BUILD_TYPE,
                ProcessorName().c_str(), sysconf(_SC_NPROCESSORS_ONLN), LoadAverage().c_str());
    std::fflush(stdout);
}

}  // namespace tovix::bench
