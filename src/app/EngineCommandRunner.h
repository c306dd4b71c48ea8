/*
 * Forwards each command call unchanged to the engine, apart from narrowing the window style and
 * call level to 16 bits.
 */
#pragma once

#include "engine/CommandRunner.h"
#include "engine/tovixCommandRunApp.h"

namespace tovix {

// The main window's road to the command engine.
class EngineCommandRunner final : public CommandRunner {
  public:
    explicit EngineCommandRunner(tovixCommandRunApp& engine) : engine_(engine) {}

    int RunCommand(const QString& lpszcommandname, int nWindowStyle, int nCallLevel) override {
        // Both numbers must fit in -32768 to 32767; 40000 would reach the engine as -25536.
        return engine_.RunCommand(lpszcommandname, static_cast<std::int16_t>(nWindowStyle),
                                  static_cast<std::int16_t>(nCallLevel));
    }
    int RunInstalledApplication(const QString& desktopFile, const QString& name,
                                int nWindowStyle) override {
        return engine_.RunInstalledApplication(desktopFile, name,
                                               static_cast<std::int16_t>(nWindowStyle));
    }
    int CheckCommandNameLite(const QString& lpszRunCommand, QString& lpszRealRunCommand) override {
        return engine_.CheckCommandNameLite(lpszRunCommand, lpszRealRunCommand);
    }

  private:
    // Held by reference and not owned, so the engine must outlive this object.
    tovixCommandRunApp& engine_;
};

}  // namespace tovix
