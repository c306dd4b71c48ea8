#pragma once

#include <QByteArray>
#include <QStringList>

#include "platform/SystemFolders.h"

namespace tovix {

// The absolute folders of a PATH value in their order, each cleaned
// ("/usr/bin/" and "/usr/./bin" are "/usr/bin"). Empty and relative entries
// are skipped: they name the current folder, which the launcher changes.
// A folder named twice is kept at its first place only; the later one
// could never find anything the first did not.
QStringList absoluteSearchFolders(const QString& pathVariable);

// The real path of the running executable, every link resolved (a start
// through bin/tovixlanch, a link, gives the file in the program folder);
// empty when the kernel cannot tell (no /proc).
QString ExecutableRealPath();

// The program folder is the folder of the executable's real path, so a
// program started through a link finds the files installed beside it. PATH
// is read at every look and split only when its value changed since the
// last one. One thread at a time.
class LinuxSystemFolders final : public SystemFolders {
  public:
    QString programFolder() const override;
    QStringList pathFolders() const override;
    QString homeFolder() const override;

  private:
    mutable QByteArray pathValue_;
    mutable QStringList pathFolders_;  // absoluteSearchFolders of pathValue_
};

}  // namespace tovix
