#pragma once

#include <QString>
#include <QStringList>

namespace tovix {

// The icon theme of a desktop whose Qt platform theme names none. On a
// plain X11 session (openbox, fluxbox, i3 ...) Qt's generic theme looks in
// hicolor only, which holds almost no file or program icons, while the
// GTK programs beside it use the theme the user chose. So:
// - qtThemeName other than empty or "hicolor" (the platform theme chose,
//   as GNOME's, KDE's and Xfce's do): empty, Qt's choice stays;
// - else the theme named by gtk-icon-theme-name in the first of
//   gtkSettingsFiles that names one (the user's GTK settings first, as
//   lxappearance and similar tools write them for such desktops);
// - else "Adwaita", the theme GTK itself falls back to.
// A theme counts only when one of searchPaths holds its index.theme;
// with none of them installed the answer is empty, and the program's own
// stand-in icons are used as before.
QString DesktopIconThemeName(const QString& qtThemeName, const QStringList& searchPaths,
                             const QStringList& gtkSettingsFiles);

// The GTK 3 settings files of this user and system, in the order GTK
// reads them: $XDG_CONFIG_HOME/gtk-3.0/settings.ini first, then each
// folder of $XDG_CONFIG_DIRS.
QStringList GtkSettingsFiles();

// Sets QIcon's theme to DesktopIconThemeName for this process; does
// nothing when that is empty. Needs the QGuiApplication.
void AdoptDesktopIconTheme();

}  // namespace tovix
