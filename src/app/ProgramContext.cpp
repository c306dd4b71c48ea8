#include "app/ProgramContext.h"

#include "platform/linux/LinuxPlatform.h"
#include "settings/SettingsStore.h"

namespace tovix {

ProgramContext::ProgramContext()
    : store_(std::make_unique<SettingsStore>(SettingsStore::defaultFilePath())),
      linux_(std::make_unique<LinuxPlatform>()),
      platform_(linux_->platform()) {}

ProgramContext::~ProgramContext() = default;

}  // namespace tovix
