#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "app/RemoteProtocol.h"

namespace tovix {

// What the program was asked to do by its command line.
enum class CommandLineAction {
    // Start the launcher. The arguments go on to QApplication, which takes
    // the toolkit's own options out of them.
    Start,
    ShowHelp,
    ShowVersion,
    // Write (on) or remove (off) the user's autostart entry, and end.
    SetAutostart,
    // Store whether the command input window switches the input method
    // to direct (Latin) input, and end.
    SetLatinInput,
    // Pass one request to the launcher that runs, and end.
    SendRequest,
    // Bind (on) or unbind (off) the three hot-key requests to the
    // desktop's own shortcuts, and end.
    SetDesktopKeys,
    // The command line cannot be understood; nothing is done.
    UsageError,
};

struct CommandLineRequest {
    CommandLineAction action = CommandLineAction::Start;
    bool autostartOn = false;                        // SetAutostart
    bool desktopKeysOn = false;                      // SetDesktopKeys
    bool latinInputOn = false;                       // SetLatinInput
    RemoteRequest remote = RemoteRequest::ShowHide;  // SendRequest
    QString runText;                                 // SendRequest of RemoteRequest::Run
    QString error;  // UsageError: the message, without the program's name
};

// Reads the arguments after the program's name, the GNU way:
// - long options: --help, --version, --autostart=on|off,
//   --bind-desktop-keys and --unbind-desktop-keys, --latin-input=on|off,
//   and the requests to a running launcher --show-hide, --switch-type,
//   --command-input and
//   --run=TEXT (a value may also be the next argument); a long option may
//   be abbreviated as long as the abbreviation is unique; "-h" is --help;
// - the Qt toolkit's own options (-display :1, -platform xcb, -style=fusion,
//   with one dash or two) are passed over, with their values, and left for
//   QApplication;
// - "--" ends the options; the launcher takes no other arguments.
// Arguments are read in order: --help and --version act where they stand
// (nothing after them is looked at), the first argument that is wrong is a
// UsageError, and of several --autostart (or --latin-input) the last one
// counts. One request or setting at a time: a second request, a request
// beside --autostart or --latin-input, or those two together, is a
// UsageError, and so is an empty text for --run; a desktop-keys option
// stands alone too.
CommandLineRequest ParseCommandLine(const QStringList& arguments);

// The same for the program's own arguments, as the bytes the kernel passed:
// each is read as UTF-8 (platform/NativeName.h). An argument that is not
// UTF-8 is shown with its bad bytes written \xHH in a message; as the text
// of --run it is a UsageError, as no text would reach the launcher that
// names what the user named (nothing is sent).
CommandLineRequest ParseNativeCommandLine(const QList<QByteArray>& arguments);

// The name every message of the command line starts with.
inline constexpr const char kProgramName[] = "tovixlanch";

// The texts printed for --help and --version, each ending with a line break.
QString UsageText();
QString VersionText();
// The lines printed on standard error for a usage error.
QString UsageErrorText(const QString& error);

}  // namespace tovix
