/*
 * Keeps one on/off flag as the text 0 or 1 in the store the caller passes in.
 */
#include "settings/LatinInputSetting.h"

#include <QString>

#include "settings/SettingsStore.h"

namespace tovix {

namespace {
const QString kSection = QStringLiteral("VIEWMODE");
const QString kKey = QStringLiteral("CommandLatinInput");
}  // namespace

bool ReadLatinInput(SettingsStore& store) {
    // Starts at 0, so a read that leaves it untouched means off.
    std::int16_t on = 0;
    store.ReadInt16(kSection, kKey, 0, on);
    return on == 1;
}

bool WriteLatinInput(SettingsStore& store, bool on) {
    return store.WriteSetting(kSection, kKey, on ? QStringLiteral("1") : QStringLiteral("0"));
}

}  // namespace tovix
