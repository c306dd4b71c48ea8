#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace tovix {

// Starts a program detached from the launcher, the way every program the
// launcher starts is started: from the argument vector (never a shell), in
// the home folder (LaunchFolder), in a session of its own, through a short-lived intermediate
// process so that it never lingers as the launcher's zombie, with standard input from /dev/null,
// standard output and error shared, and no other descriptor of the launcher's: whatever the
// launcher holds or inherited, close-on-exec or not, stays with it.
//
// A program without a slash is looked for on PATH. Answers the new
// process's id; nothing when it cannot be started (missing, not
// executable, refused by the system), and nothing for a program or an
// argument that holds a NUL, which no argument can carry: such a start is
// refused rather than cut short at the NUL.
std::optional<qint64> StartDetached(const QString& program, const QStringList& arguments);

// The folder programs start in: the home folder ($HOME), or the root
// folder where that is no folder. Never the launcher's current folder,
// which folder commands change.
QString LaunchFolder();

// Whether any of the texts holds a NUL.
bool HoldsNul(const QStringList& texts);

}  // namespace tovix
