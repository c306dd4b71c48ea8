/*
 * Chooses an icon theme name from Qt's current theme, the GTK settings and the themes on disk,
 * then sets it on QIcon. The choice takes all its input as arguments, and only the adopting step
 * at the end reads and changes QIcon's global state.
 */
#include "platform/linux/DesktopIconTheme.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QStandardPaths>

#include "platform/linux/KeyFileValue.h"

namespace tovix {
namespace {

bool installed(const QString& theme, const QStringList& searchPaths) {
    // An empty name would make the joined path the absolute /index.theme, for which filePath
    // ignores the folder.
    if (theme.isEmpty() || theme.contains(u'/')) {
        return false;
    }
    for (const QString& folder : searchPaths) {
        if (QFileInfo(QDir(folder).filePath(theme + QStringLiteral("/index.theme"))).isFile()) {
            return true;
        }
    }
    return false;
}

// gtk-icon-theme-name in the [Settings] group of a GTK settings file,
// without the double quotes it may be written in.
QString gtkIconThemeName(const QString& settingsFile) {
    QString value = KeyFileString(settingsFile, "Settings", "gtk-icon-theme-name").trimmed();
    // A lone quote both starts and ends the value, so the size check leaves it alone; "Nord" in
    // quotes has 6 characters and mid(1, 4) gives Nord.
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"')) {
        value = value.mid(1, value.size() - 2);
    }
    return value;
}

}  // namespace

QString DesktopIconThemeName(const QString& qtThemeName, const QStringList& searchPaths,
                             const QStringList& gtkSettingsFiles) {
    if (!qtThemeName.isEmpty() && qtThemeName != QLatin1String("hicolor")) {
        return QString();
    }
    for (const QString& settings : gtkSettingsFiles) {
        const QString named = gtkIconThemeName(settings);
        if (!named.isEmpty()) {
            if (installed(named, searchPaths)) {
                return named;
            }
            // The first file naming a theme decides: if that theme is not installed, later files
            // are not read and Adwaita is tried.
            break;
        }
    }
    const QString gtkDefault = QStringLiteral("Adwaita");
    return installed(gtkDefault, searchPaths) ? gtkDefault : QString();
}

QStringList GtkSettingsFiles() {
    QStringList files;
    for (const QString& folder :
         QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation)) {
        files.push_back(QDir(folder).filePath(QStringLiteral("gtk-3.0/settings.ini")));
    }
    return files;
}

void AdoptDesktopIconTheme() {
    const QString theme =
        DesktopIconThemeName(QIcon::themeName(), QIcon::themeSearchPaths(), GtkSettingsFiles());
    if (!theme.isEmpty()) {
        QIcon::setThemeName(theme);
    }
}

}  // namespace tovix
