#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace tovix {

// An installed application as its desktop entry describes it.
struct DesktopApplication {
    QString desktopFile;     // the entry's absolute path
    QString name;            // Name=, untranslated
    QString nameJa;          // Name[ja] (or Name[ja_JP]); empty when it has none
    QString genericName;     // GenericName=
    QString genericNameJa;   // GenericName[ja]
    QStringList keywords;    // Keywords=
    QStringList keywordsJa;  // Keywords[ja]
    QString program;         // Exec='s program as written ("xterm", "/opt/x/run")
    QString programPath;     // that program found on PATH (absolute); empty when not found
    QString tryExec;         // TryExec=, as written
    QString icon;            // Icon=: a name of the icon theme or an absolute picture
    QString workingFolder;   // Path=

    // The name a Japanese user is shown: Name[ja], else Name.
    QString shownName() const { return nameJa.isEmpty() ? name : nameJa; }
    friend bool operator==(const DesktopApplication&, const DesktopApplication&) = default;
};

// What the launcher reads of the desktop's own entries (.desktop files).
class DesktopEntries {
  public:
    virtual ~DesktopEntries() = default;

    // The Icon= value of the entry's [Desktop Entry] group: an icon name of
    // the theme or an absolute picture path. Empty when the file cannot be
    // read, is no key file, or names no icon.
    virtual QString IconName(const QString& desktopFile) const = 0;

    // The applications a menu of this desktop shows, from the applications
    // folders of the XDG data folders: entries that are hidden, not to be
    // displayed, not meant for this desktop (OnlyShowIn, NotShowIn against
    // XDG_CURRENT_DESKTOP) or whose TryExec program is missing are left
    // out, and so is an entry whose file name is not valid text. An entry
    // id found in several folders counts once, from the folder that comes
    // first. May be called from any thread.
    virtual std::vector<DesktopApplication> InstalledApplications() const = 0;

    // One desktop entry file read as an application, whatever the menus
    // would show of it. Nothing when it cannot be read or is not an
    // application's entry.
    virtual std::optional<DesktopApplication> ReadApplication(const QString& desktopFile) const = 0;

    // The icon (Icon=) of the installed application that runs the program:
    // the first listed whose TryExec or Exec= program, found on PATH, is
    // the program (absolute paths, compared as given and with their links
    // resolved). From the applications as InstalledApplications last listed
    // them; empty when none runs it or nothing was listed yet. May be
    // called from any thread.
    virtual QString IconOfProgram(const QString& programPath) const = 0;
    // A number that changes each time InstalledApplications has listed the
    // applications anew, so that IconOfProgram may answer otherwise.
    virtual std::uint64_t ListingGeneration() const = 0;

    // Calls `changed` (on the user-interface thread) after the installed
    // applications may have changed: an entry added, removed or edited in
    // one of the applications folders. A later call replaces the earlier
    // one; an empty function stops the calls.
    virtual void WatchInstalledApplications(std::function<void()> changed) = 0;
};

}  // namespace tovix
