#pragma once

#include <QString>

namespace tovix {

class SettingsStore;

// Paths the folder search found, section "APPDATA", one key per searched
// file name, so a program is searched for only once.
class FoundPathCache {
  public:
    static constexpr const char* kSection = "APPDATA";

    explicit FoundPathCache(SettingsStore& store) : store_(store) {}

    // Empty when nothing is cached under the name.
    QString read(const QString& name) const;
    void write(const QString& name, const QString& path);
    // Drops an entry whose file has gone; a missing key is no error here.
    void remove(const QString& name);

  private:
    SettingsStore& store_;
};

}  // namespace tovix
