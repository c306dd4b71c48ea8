#pragma once

#include <QString>

namespace tovix {

class FileManager {
  public:
    virtual ~FileManager() = default;
    // Opens the folder in a new file-manager window. False when no file
    // manager could be asked.
    virtual bool showFolder(const QString& folder) = 0;
};

}  // namespace tovix
