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
// argument that no argument can carry: one that holds a NUL (refused rather
// than cut short at the NUL), or half of a surrogate pair (refused rather
// than passed as U+FFFD's bytes, platform/NativeName.h).
std::optional<qint64> StartDetached(const QString& program, const QStringList& arguments);

// The folder programs start in: the home folder ($HOME), or the root
// folder where that is no folder. Never the launcher's current folder,
// which folder commands change.
QString LaunchFolder();

// Whether any of the texts cannot be passed to the kernel as it is: it
// holds a NUL or does not survive as a name (platform/NativeName.h).
bool HoldsUnpassableText(const QStringList& texts);

}  // namespace tovix
