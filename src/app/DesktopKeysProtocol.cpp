/*
 * Derives the marker file's path from the settings file's folder, so both always lie together.
 */
#include "app/DesktopKeysProtocol.h"

#include <QDir>
#include <QFileInfo>

#include "settings/SettingsStore.h"

namespace tovix {

QString PortalShortcutsMarkerPath() {
    return QFileInfo(SettingsStore::defaultFilePath())
        .dir()
        .filePath(QStringLiteral("PortalShortcuts"));
}

}  // namespace tovix
