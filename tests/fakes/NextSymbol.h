#pragma once
// For a test program that puts its own version of a C library function in
// front of the library's: the library's own, to pass the calls on to.

#include <dlfcn.h>

namespace tovix::test {

template <typename Function>
Function NextSymbol(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

}  // namespace tovix::test
