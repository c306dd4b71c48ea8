#pragma once

#include "platform/FileManager.h"
#include "platform/Launcher.h"
#include "platform/Session.h"

namespace tovix {

// Stand-ins that refuse every request, for the services whose desktop
// implementations are not wired in yet.
class RefusingLauncher final : public Launcher {
  public:
    bool startProgram(const QString& program, const QStringList& arguments,
                      ShowState state) override;
    bool open(const QString& target, const QString& parameters, ShowState state) override;
    bool hasAssociation(const QString& file) const override;
};

class RefusingFileManager final : public FileManager {
  public:
    bool showFolder(const QString& folder) override;
};

class RefusingSession final : public Session {
  public:
    bool requestLeaveDialog() override;
};

}  // namespace tovix
