#pragma once

#include <QString>
#include <QStringList>

namespace tovix {

// The folders programs are looked for in.
class SystemFolders {
  public:
    virtual ~SystemFolders() = default;

    // The folder the executable lives in (no trailing separator unless it
    // is the root).
    virtual QString programFolder() const = 0;
    // The absolute folders of PATH in their order; relative entries are
    // left out. They stand in for the Windows and System folders.
    virtual QStringList pathFolders() const = 0;
    virtual QString homeFolder() const = 0;
};

}  // namespace tovix
