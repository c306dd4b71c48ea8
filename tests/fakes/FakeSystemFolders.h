#pragma once

#include <QString>
#include <QStringList>

#include "platform/SystemFolders.h"

namespace tovix {

// The program folder, the PATH folders and the home folder, as set.
class FakeSystemFolders final : public SystemFolders {
  public:
    QString program;
    QStringList path;
    QString home = QStringLiteral("/home/user");

    QString programFolder() const override { return program; }
    QStringList pathFolders() const override { return path; }
    QString homeFolder() const override { return home; }
};

}  // namespace tovix
