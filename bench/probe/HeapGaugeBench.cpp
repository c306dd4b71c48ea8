// One GetUserGdiResource(2) call of the built library, as the resource
// display makes it every two seconds: the median and the worst of many
// calls. Run it on a desktop (DISPLAY set) for the X figure; the second
// benchmark takes DISPLAY away for the process-capacity figure.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "BenchMain.h"

namespace {

using Export = std::int32_t (*)(std::int32_t);

Export boundExport() {
    static Export call = [] {
        Export bound = nullptr;
        if (void* handle = dlopen(HEAPGAUGE_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL)) {
            if (void* entry = dlsym(handle, "GetUserGdiResource")) {
                std::memcpy(&bound, &entry, sizeof bound);
            }
        }
        return bound;
    }();
    return call;
}

void timeCalls(benchmark::State& state) {
    Export call = boundExport();
    if (call == nullptr) {
        state.SkipWithError("libheapgauge.so did not load");
        return;
    }
    call(2);  // the first call opens the X connection
    std::vector<double> microseconds;
    microseconds.reserve(100000);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(call(2));
        const auto end = std::chrono::steady_clock::now();
        microseconds.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::sort(microseconds.begin(), microseconds.end());
    state.counters["median_us"] = microseconds[microseconds.size() / 2];
    state.counters["p99_us"] = microseconds[microseconds.size() * 99 / 100];
    state.counters["worst_us"] = microseconds.back();
    state.counters["calls"] = static_cast<double>(microseconds.size());
}

void BM_GetUserGdiResource_System(benchmark::State& state) {
    timeCalls(state);
}
BENCHMARK(BM_GetUserGdiResource_System)->Iterations(5000)->Unit(benchmark::kMicrosecond);

// Takes DISPLAY away for the span of a benchmark.
class NoDisplay {
  public:
    NoDisplay() {
        if (const char* display = std::getenv("DISPLAY")) {
            saved_ = display;
        }
        unsetenv("DISPLAY");
    }
    ~NoDisplay() {
        if (saved_) {
            setenv("DISPLAY", saved_->c_str(), 1);
        }
    }
    NoDisplay(const NoDisplay&) = delete;
    NoDisplay& operator=(const NoDisplay&) = delete;

  private:
    std::optional<std::string> saved_;
};

void BM_GetUserGdiResource_System_NoDisplay(benchmark::State& state) {
    NoDisplay noDisplay;
    timeCalls(state);
}
BENCHMARK(BM_GetUserGdiResource_System_NoDisplay)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// With RLIMIT_NPROC below the kernel's task limit the user's tasks are
// counted too, which reads the status of every process.
void BM_GetUserGdiResource_System_NoDisplay_UserLimitCounted(benchmark::State& state) {
    NoDisplay noDisplay;
    rlimit saved{};
    getrlimit(RLIMIT_NPROC, &saved);
    rlimit lowered = saved;
    lowered.rlim_cur = 1000;  // below any kernel's limit, above this user's tasks on most machines
    if (setrlimit(RLIMIT_NPROC, &lowered) != 0) {
        state.SkipWithError("could not lower RLIMIT_NPROC");
        return;
    }
    timeCalls(state);
    setrlimit(RLIMIT_NPROC, &saved);
}
BENCHMARK(BM_GetUserGdiResource_System_NoDisplay_UserLimitCounted)
    ->Iterations(500)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return tovix::bench::RunBenchmarks(&argc, argv);
}
