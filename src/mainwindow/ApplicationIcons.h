#pragma once

#include <QIcon>
#include <QString>

namespace tovix {

// What stands in for the shell's file icons.
namespace ApplicationIcons {

// The icon the desktop shows for an existing file or folder: a desktop
// launcher's own Icon=, a program's icon from the icon theme when the theme
// knows its name, else the generic icon of its kind. A null icon when the
// path names nothing. Found once per file and run (again when the file or
// the icon theme changes), and drawn once per size it is shown at.
QIcon ShellFileIcon(const QString& path);

// The one shared stock error icon (shown for a run target that cannot be
// found). Created once, drawn once per size, and never released while the
// program runs.
const QIcon& StockErrorIcon();

// The Icon= value of a desktop launcher's [Desktop Entry] group; empty when
// it has none.
QString DesktopEntryIconName(const QString& desktopFile);

}  // namespace ApplicationIcons

}  // namespace tovix
