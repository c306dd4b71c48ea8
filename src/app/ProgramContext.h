#pragma once

#include <memory>

#include "platform/Platform.h"
#include "settings/SettingsRecords.h"

namespace tovix {

class LinuxPlatform;
class SettingsStore;

// Owns everything the program shares: the settings store, the six settings
// records, the platform and, as they arrive, the forms. There is one per
// run, created by main(); nothing reaches it through a global.
class ProgramContext {
public:
    ProgramContext();
    ~ProgramContext();
    ProgramContext(const ProgramContext&) = delete;
    ProgramContext& operator=(const ProgramContext&) = delete;

    SettingsStore& store() { return *store_; }
    SettingsRecords& records() { return records_; }
    Platform& platform() { return platform_; }

private:
    std::unique_ptr<SettingsStore> store_;
    std::unique_ptr<LinuxPlatform> linux_;
    SettingsRecords records_;
    Platform platform_;
};

}  // namespace tovix
