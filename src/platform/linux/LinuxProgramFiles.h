#pragma once

#include "platform/ProgramFiles.h"

namespace tovix {

// The programs of a folder read with readdir and faccessat: names as the
// kernel gives them, each checked to survive the way through text
// (QFile::decodeName, then encodeName, gives back the same bytes).
class LinuxProgramFiles final : public ProgramFiles {
  public:
    QStringList ProgramsIn(const QString& folder) const override;
};

}  // namespace tovix
