#pragma once

#include <QHash>
#include <QString>

#include "platform/DesktopEntries.h"

namespace tovix {

// Desktop entries answered from a table: the icon name of each file.
class FakeDesktopEntries : public DesktopEntries {
  public:
    QHash<QString, QString> iconNames;  // desktop file -> Icon=

    QString IconName(const QString& desktopFile) const override {
        return iconNames.value(desktopFile);
    }
};

}  // namespace tovix
