#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace tovix {

// Command lines as the desktops that split them with GLib's shell rules
// (g_shell_parse_argv: GNOME's and Cinnamon's custom shortcuts, Xfce's
// commands, openbox's Execute) read them. Nothing is expanded there, but
// blanks and quotes are taken apart, so an argument that holds anything but
// letters, digits and "/._+-=:,@%" is single-quoted.
QString ShellCommandLine(const QStringList& arguments);
// The arguments of a command line, or nothing when it cannot be split.
std::optional<QStringList> SplitShellCommandLine(const QString& commandLine);

// The option of a command line the launcher's bind writes: an absolute
// path whose last part is "tovixlanch", then exactly one option among
// options. Nothing for any other command line.
std::optional<QString> OwnCommandOption(const QString& commandLine, const QStringList& options);

}  // namespace tovix
