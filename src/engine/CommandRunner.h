#pragma once

#include <QString>

namespace tovix {

// The command engine as the forms call it: running one command text (a
// slot's run target, a typed line, a chosen word) and resolving a run target
// for its icon. The program answers with the engine; tests with a fake.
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
