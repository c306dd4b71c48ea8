#pragma once

#include <QString>

namespace tovix {

// The two entry points of the command engine the main window calls: running
// a slot's run target and resolving one for its icon.
class CommandRunner {
  public:
    virtual ~CommandRunner() = default;
    // Runs one command text; failures are reported by the engine itself.
    virtual int RunCommand(const QString& lpszcommandname, int nWindowStyle, int nCallLevel) = 0;
    // 0 with lpszRealRunCommand set to the full path of an existing file,
    // non-zero when the text does not resolve to one.
    virtual int CheckCommandNameLite(const QString& lpszRunCommand,
                                     QString& lpszRealRunCommand) = 0;
};

}  // namespace tovix
