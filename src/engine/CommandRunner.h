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
    // Launches an installed application (a desktop entry chosen from the
    // completion list) as its entry says and records it in the history by
    // its name, so that it is found again by that name. Failures are
    // reported by the engine itself; the status is RunCommand's.
    virtual int RunInstalledApplication(const QString& desktopFile, const QString& name,
                                        int nWindowStyle) = 0;
    // 0 with lpszRealRunCommand set to the full path of an existing file,
    // non-zero when the text does not resolve to one.
    virtual int CheckCommandNameLite(const QString& lpszRunCommand,
                                     QString& lpszRealRunCommand) = 0;
};

}  // namespace tovix
