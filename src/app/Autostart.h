#pragma once

#include <QString>
#include <QStringList>

namespace tovix {

// Starting the launcher with the desktop session, by the XDG autostart
// convention: at log-in the session starts every entry of the autostart
// folders; an entry in the user's folder stands in for a system entry of
// the same file name, and one with Hidden=true switches that off.
struct AutostartFolders {
    QString user;        // $XDG_CONFIG_HOME/autostart
    QStringList system;  // <each folder of $XDG_CONFIG_DIRS>/autostart

    static AutostartFolders FromEnvironment();
};

inline constexpr char kAutostartEntryName[] = "tovixlanch.desktop";

// One argument of a desktop entry's Exec key: in double quotes when it
// holds a blank or another character the key reserves, with the double
// quote, backquote, dollar sign and backslash escaped inside, and % doubled
// (no field code). Still to be escaped as a
// string value (EscapedDesktopValue) before it goes into the file.
QString DesktopExecArgument(const QString& argument);
// A value as it is written after "Key=": backslashes doubled, line breaks,
// tabs and a leading blank written as escapes.
QString EscapedDesktopValue(const QString& value);

// The user's entry that starts program (an absolute path). hidden: the
// entry that only switches off a system entry of the same name.
QString AutostartEntryText(const QString& program, bool hidden);

// The program an entry starts, given the real path of the running
// executable: the link bin/tovixlanch of an installed layout when it leads
// to that same file (the stable name an update keeps), else the real path.
QString AutostartProgramPath(const QString& executable);

struct AutostartOutcome {
    bool succeeded = false;
    QString message;  // one line for the user: what was done, or what failed
};

// on: writes the user's entry for program, replacing one that is there
// (the folder is made when missing). off: removes the user's entry; when a
// system entry of the same name would still start the launcher, the user's
// entry becomes a Hidden=true one instead. Turning off what is not on
// succeeds and changes nothing. A file that cannot be written or removed
// fails with the reason, and what was there stays as it was.
//
// The entry's name is replaced or removed, never what stands there: a
// symbolic link in its place is replaced (or removed) itself and what it
// leads to stays as it was, a FIFO or a device node is never opened, and
// the message says so. The user's autostart folder is not followed either:
// a link in its place, another user's folder or one others may write in
// fails with the reason, and nothing is written through it (settings/
// OwnFiles.h).
AutostartOutcome SetAutostart(bool on, const QString& program, const AutostartFolders& folders);

}  // namespace tovix
