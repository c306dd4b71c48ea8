#pragma once

#include <QString>
#include <QStringList>

namespace tovix {

// The programs of a folder, as PATH finds them.
class ProgramFiles {
  public:
    virtual ~ProgramFiles() = default;

    // The names of the executable regular files (links followed) in the
    // folder, sorted. Names that are not valid text in the file-name
    // encoding are left out: they could not be named back. Empty when the
    // folder cannot be read. May be called from any thread.
    virtual QStringList ProgramsIn(const QString& folder) const = 0;
};

}  // namespace tovix
