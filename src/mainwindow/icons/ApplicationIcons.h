#pragma once

#include <QIcon>
#include <QList>
#include <QSet>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "mainwindow/icons/IconPictureStore.h"
#include "mainwindow/icons/ShellIconCache.h"

namespace tovix {

class DesktopEntries;

// What stands in for the shell's file icons, with the icons found so far.
// The main window owns one: what it keeps lives as long as that window,
// and another window starts with nothing kept. With a store, the pictures
// drawn are kept on disk too (IconPictureStore), so that a later run shows
// them without looking the icons up or drawing them; the store going wrong
// in any way leaves the icons as they are without one. Used from the
// user-interface thread only.
class ApplicationIcons {
  public:
    // No store: what is found lasts as long as this object. The desktop
    // entries tell a launcher's own icon; they must outlive this object.
    explicit ApplicationIcons(const DesktopEntries& entries);
    // Keeps the pictures drawn in a store in the folder as well (made when
    // first written). shownSizes are the sizes in pixels icons are drawn at:
    // an icon whose picture at one of them is stored is taken from the store.
    ApplicationIcons(const DesktopEntries& entries, const QString& storeFolder,
                     QList<int> shownSizes);
    ApplicationIcons(const ApplicationIcons&) = delete;
    ApplicationIcons& operator=(const ApplicationIcons&) = delete;

    // The icon the desktop shows for an existing file or folder: a desktop
    // launcher's own Icon=; for a program the icon of the installed
    // application that runs it (DesktopEntries::IconOfProgram), else the
    // theme's icon of its name, else the theme's executable icon (never the
    // icon of the document a script also is); else the generic icon of its
    // kind. A null icon
    // when the path names nothing. Found once per file (again when the file
    // or the icon theme changes), and drawn once per size it is shown at.
    QIcon ShellFileIcon(const QString& path);

    // The stock error icon (shown for a run target that cannot be found):
    // made when first asked for, drawn once per size, and kept as long as
    // this object. A null icon when the style has none.
    const QIcon& StockErrorIcon();

    // One step of the store's upkeep, for the timer once the window has
    // painted: the pictures drawn since the last step are written; else the
    // next icon whose pictures came from the store is looked up and drawn
    // as without one, and where a picture differs (the icon theme's files
    // changed under an unchanged file) it replaces the kept one and the
    // stored one; else, once per object, the store is tidied. True when a
    // picture changed: the icons shown are to be drawn again. Without a
    // store: nothing, false. What is pending when this object goes is
    // written then. Before all that, with or without a store: once the
    // installed applications have been listed anew, the programs' icons
    // are found again, and true is answered.
    bool TendStore();
    // Whether TendStore has anything to do; arrived is called whenever it
    // gets something new (a picture drawn or read from the store), from
    // wherever that happens, painting included. Always false without a
    // store.
    bool NeedsUpkeep();
    void setUpkeepArrived(std::function<void()> arrived);

  private:
    const DesktopEntries& entries_;
    std::unique_ptr<IconPictureStore> store_;  // before the icons that use it
    QList<int> shownSizes_;
    ShellIconCache icons_;
    std::optional<QIcon> stockError_;
    std::shared_ptr<IconPictures> stockErrorPictures_;
    bool tidied_ = false;
    // The programs whose icons were found, and the listing they were found
    // against.
    QSet<QString> programsLookedUp_;
    std::uint64_t listingSeen_ = 0;
};

}  // namespace tovix
