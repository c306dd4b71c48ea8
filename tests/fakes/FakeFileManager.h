/*
 * Records the folders it is asked to show, in order, and answers with the result the test chose.
 */
#pragma once

#include <QString>
#include <vector>

#include "platform/FileManager.h"

namespace tovix {

class FakeFileManager final : public FileManager {
  public:
    bool showFolder(const QString& folder) override {
        shown.push_back(folder);
        return result;
    }

    bool result = true;
    std::vector<QString> shown;
};

}  // namespace tovix
