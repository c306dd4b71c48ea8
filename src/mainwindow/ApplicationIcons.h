#pragma once

#include <QIcon>
#include <QString>
#include <optional>

#include "mainwindow/ShellIconCache.h"

namespace tovix {

// What stands in for the shell's file icons, with the icons found so far.
// The main window owns one: what it keeps lives as long as that window,
// and another window starts with nothing kept. Used from the
// user-interface thread only.
class ApplicationIcons {
  public:
    // The icon the desktop shows for an existing file or folder: a desktop
    // launcher's own Icon=, a program's icon from the icon theme when the
    // theme knows its name, else the generic icon of its kind. A null icon
    // when the path names nothing. Found once per file (again when the file
    // or the icon theme changes), and drawn once per size it is shown at.
    QIcon ShellFileIcon(const QString& path);

    // The stock error icon (shown for a run target that cannot be found):
    // made when first asked for, drawn once per size, and kept as long as
    // this object. A null icon when the style has none.
    const QIcon& StockErrorIcon();

  private:
    ShellIconCache icons_;
    std::optional<QIcon> stockError_;
};

// The Icon= value of a desktop launcher's [Desktop Entry] group; empty when
// it has none or the file cannot be read.
QString DesktopEntryIconName(const QString& desktopFile);

}  // namespace tovix
