#include "engine/FoundPathCache.h"

#include "settings/SettingsStore.h"

namespace tovix {

namespace {

// kSection as constant text: a look-up builds no string.
QString Section() {
    return QStringLiteral("APPDATA");
}

}  // namespace

QString FoundPathCache::read(const QString& name) const {
    return store_.ReadSetting(Section(), name, QString());
}

void FoundPathCache::write(const QString& name, const QString& path) {
    store_.WriteSetting(Section(), name, path);
}

void FoundPathCache::remove(const QString& name) {
    store_.RemoveSetting(Section(), name);
}

}  // namespace tovix
