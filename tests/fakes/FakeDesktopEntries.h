#pragma once

#include <QHash>
#include <QString>
#include <functional>
#include <vector>

#include "platform/DesktopEntries.h"

namespace tovix {

// Desktop entries answered from tables: the icon name of each file, the
// installed applications, and the entries read one by one.
class FakeDesktopEntries : public DesktopEntries {
  public:
    QHash<QString, QString> iconNames;  // desktop file -> Icon=
    std::vector<DesktopApplication> installed;
    QHash<QString, DesktopApplication> files;  // desktop file -> what it reads as
    std::function<void()> watcher;
    QHash<QString, QString> programIcons;  // program path -> Icon=
    std::uint64_t generation = 0;

    QString IconName(const QString& desktopFile) const override {
        return iconNames.value(desktopFile);
    }
    std::vector<DesktopApplication> InstalledApplications() const override { return installed; }
    std::optional<DesktopApplication> ReadApplication(const QString& desktopFile) const override {
        const auto found = files.constFind(desktopFile);
        if (found == files.constEnd()) {
            return std::nullopt;
        }
        return *found;
    }
    QString IconOfProgram(const QString& programPath) const override {
        return programIcons.value(programPath);
    }
    std::uint64_t ListingGeneration() const override { return generation; }
    void WatchInstalledApplications(std::function<void()> changed) override {
        watcher = std::move(changed);
    }
};

}  // namespace tovix
