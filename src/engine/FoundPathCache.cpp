#include "engine/FoundPathCache.h"

#include "settings/SettingsStore.h"

namespace tovix {

QString FoundPathCache::read(const QString& name) const {
    return store_.ReadSetting(QString::fromLatin1(kSection), name, QString());
}

void FoundPathCache::write(const QString& name, const QString& path) {
    store_.WriteSetting(QString::fromLatin1(kSection), name, path);
}

void FoundPathCache::remove(const QString& name) {
    store_.RemoveSetting(QString::fromLatin1(kSection), name);
}

}  // namespace tovix
