#pragma once
// The fuzzers' check of an invariant: a broken one is named on standard
// error, then the input ends in abort(), which libFuzzer records as a
// crash with the input that caused it.

#include <cstdio>
#include <cstdlib>

namespace tovix::fuzz {

inline void RequireAt(bool condition, const char* file, int line, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "%s:%d: broken: %s\n", file, line, what);
        std::abort();
    }
}

}  // namespace tovix::fuzz

#define REQUIRE(condition) ::tovix::fuzz::RequireAt((condition), __FILE__, __LINE__, #condition)
