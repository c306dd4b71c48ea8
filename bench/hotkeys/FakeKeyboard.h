#pragma once
// Keys typed through XTest for the hot-key benchmarks, with the few Xlib
// and XTest entry points bound by name, so that no development files are
// needed for them.
#include <dlfcn.h>

#include <vector>

namespace tovix::bench {

// A keyboard of XTest key events.
struct FakeKeyboard {
    using OpenDisplay = void* (*)(const char*);
    using KeysymToKeycode = unsigned char (*)(void*, unsigned long);
    using FakeKeyEvent = int (*)(void*, unsigned int, int, unsigned long);
    using Sync = int (*)(void*, int);

    bool open() {
        void* x11 = dlopen("libX11.so.6", RTLD_NOW);
        void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
        if (!x11 || !xtst) {
            return false;
        }
        auto openDisplay = reinterpret_cast<OpenDisplay>(dlsym(x11, "XOpenDisplay"));
        keysymToKeycode = reinterpret_cast<KeysymToKeycode>(dlsym(x11, "XKeysymToKeycode"));
        sync = reinterpret_cast<Sync>(dlsym(x11, "XSync"));
        fakeKeyEvent = reinterpret_cast<FakeKeyEvent>(dlsym(xtst, "XTestFakeKeyEvent"));
        if (!openDisplay || !keysymToKeycode || !sync || !fakeKeyEvent) {
            return false;
        }
        display = openDisplay(nullptr);
        return display != nullptr;
    }
    void press(const std::vector<unsigned long>& keysyms) {
        for (unsigned long k : keysyms) {
            fakeKeyEvent(display, keysymToKeycode(display, k), 1, 0);
        }
        for (auto k = keysyms.rbegin(); k != keysyms.rend(); ++k) {
            fakeKeyEvent(display, keysymToKeycode(display, *k), 0, 0);
        }
        sync(display, 0);
    }

    void* display = nullptr;
    KeysymToKeycode keysymToKeycode = nullptr;
    FakeKeyEvent fakeKeyEvent = nullptr;
    Sync sync = nullptr;
};

}  // namespace tovix::bench
