#include "app/CommandLine.h"

#include <array>
#include <optional>
#include <variant>
#include <vector>

#include "platform/NativeName.h"

namespace tovix {
namespace {

// There is no optional kind: the parser rejects a value given to None and a missing one for
// Required.
enum class Value { None, Required };

// One row of the option table. The name is stored without its dashes, and remote is read only when
// action is SendRequest.
struct LongOption {
    const char* name;
    Value value;
    CommandLineAction action;
    RemoteRequest remote = RemoteRequest::ShowHide;  // SendRequest
};

// The launcher's own long options.
constexpr std::array kLongOptions{
    LongOption{"help", Value::None, CommandLineAction::ShowHelp},
    LongOption{"version", Value::None, CommandLineAction::ShowVersion},
    LongOption{"autostart", Value::Required, CommandLineAction::SetAutostart},
    LongOption{"bind-desktop-keys", Value::None, CommandLineAction::SetDesktopKeys},
    LongOption{"unbind-desktop-keys", Value::None, CommandLineAction::SetDesktopKeys},
    LongOption{"latin-input", Value::Required, CommandLineAction::SetLatinInput},
    LongOption{"show-hide", Value::None, CommandLineAction::SendRequest, RemoteRequest::ShowHide},
    LongOption{"switch-type", Value::None, CommandLineAction::SendRequest,
               RemoteRequest::SwitchType},
    LongOption{"command-input", Value::None, CommandLineAction::SendRequest,
               RemoteRequest::CommandInput},
    LongOption{"run", Value::Required, CommandLineAction::SendRequest, RemoteRequest::Run},
};

// The options QApplication and its X11 platform plugin take out of argv
// themselves, each with one dash or two; the first group takes a value,
// as the next argument or after "=".
constexpr std::array kToolkitValueOptions{
    "platform",
    "platformpluginpath",
    "platformtheme",
    "plugin",
    "qwindowgeometry",
    "qwindowicon",
    "qwindowtitle",
    "session",
    "display",
    "geometry",
    "title",
    "icon",
    "name",
    "style",
    "stylesheet",
    "qmljsdebugger",
};
constexpr std::array kToolkitFlagOptions{"reverse", "widgetcount", "sync", "nograb", "dograb"};

QString quoted(const QString& text) {
    return u'\'' + text + u'\'';
}

// Starts from a fresh request, so nothing parsed before the error, such as an autostart choice,
// reaches the caller.
CommandLineRequest usageError(const QString& message) {
    CommandLineRequest request;
    request.action = CommandLineAction::UsageError;
    request.error = message;
    return request;
}

// A template because the two toolkit lists are arrays of different lengths, and so of different
// types. The match is exact: toolkit names cannot be abbreviated here.
template <typename Names>
bool contains(const Names& names, const QString& name) {
    for (const char* known : names) {
        if (name == QLatin1String(known)) {
            return true;
        }
    }
    return false;
}

// How many arguments a toolkit option takes after itself (0 or 1), or
// nothing when the argument is not a toolkit option.
std::optional<int> toolkitOptionValues(const QString& argument) {
    // Takes off one dash or two, so -platform and --platform read the same. The caller has already
    // made sure that there is a dash.
    QString option = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    const qsizetype equals = option.indexOf(u'=');
    // With = the value sits inside the argument, so no further one belongs to it: -style=fusion
    // gives 0, -style alone gives 1. A flag with a value, such as -sync=1, is no toolkit option.
    if (equals >= 0) {
        return contains(kToolkitValueOptions, option.left(equals)) ? std::optional<int>(0)
                                                                   : std::nullopt;
    }
    if (contains(kToolkitValueOptions, option)) {
        return 1;
    }
    if (contains(kToolkitFlagOptions, option)) {
        return 0;
    }
    return std::nullopt;
}

// The parse ends here with this answer (a usage error, --help, --version).
using Stop = std::optional<CommandLineRequest>;

// The long option a name stands for: the exact name, or the one option it
// abbreviates. argument: the whole argument, for the message.
std::variant<const LongOption*, CommandLineRequest> FindLongOption(const QString& name,
                                                                   const QString& argument) {
    const LongOption* match = nullptr;
    QStringList candidates;
    for (const LongOption& option : kLongOptions) {
        const QLatin1String optionName(option.name);
        if (name == optionName) {
            return &option;
        }
        if (!name.isEmpty() && QString(optionName).startsWith(name)) {
            match = &option;
            candidates.push_back(QStringLiteral("--") + optionName);
        }
    }
    if (match == nullptr) {
        return usageError(QStringLiteral("unrecognized option ") + quoted(argument));
    }
    if (candidates.size() > 1) {
        QString possibilities;
        for (const QString& candidate : candidates) {
            possibilities += u' ' + quoted(candidate);
        }
        return usageError(QStringLiteral("option ") + quoted(QStringLiteral("--") + name) +
                          QStringLiteral(" is ambiguous; possibilities:") + possibilities);
    }
    return match;
}

// One request or setting at a time: a request and a desktop-keys option
// stand alone; --autostart and --latin-input are settings, each of which
// may be repeated (the last counts) but not given beside the other.
// actionOption: the option that asked for the action so far, as the user
// reads it.
Stop CombinationError(CommandLineAction action, const QString& actionOption,
                      const LongOption& option, const QString& fullName) {
    const auto alone = [](CommandLineAction a) {
        return a == CommandLineAction::SendRequest || a == CommandLineAction::SetDesktopKeys;
    };
    const auto isSetting = [](CommandLineAction a) {
        return a == CommandLineAction::SetAutostart || a == CommandLineAction::SetLatinInput;
    };
    if (!(alone(option.action) && action != CommandLineAction::Start) &&
        !(alone(action) && isSetting(option.action)) &&
        !(isSetting(action) && isSetting(option.action) && action != option.action)) {
        return std::nullopt;
    }
    const bool isRequest = option.action == CommandLineAction::SendRequest;
    const bool hadRequest = action == CommandLineAction::SendRequest;
    if (actionOption == fullName) {
        return usageError(QStringLiteral("option ") + quoted(fullName) +
                          QStringLiteral(" given twice") +
                          (isRequest ? QStringLiteral(": one request at a time") : QString()));
    }
    return usageError(
        QStringLiteral("cannot combine ") + quoted(actionOption) + QStringLiteral(" and ") +
        quoted(fullName) +
        (hadRequest && isRequest ? QStringLiteral(": one request at a time") : QString()));
}

// The option's value: after "=" or, where it needs one, the next argument
// (i moves onto it).
Stop TakeValue(const LongOption& option, const QString& fullName, const QStringList& arguments,
               qsizetype& i, std::optional<QString>& value) {
    if (option.value == Value::None && value) {
        return usageError(QStringLiteral("option ") + quoted(fullName) +
                          QStringLiteral(" doesn't allow an argument"));
    }
    if (option.value == Value::Required && !value) {
        if (i + 1 >= arguments.size()) {
            return usageError(QStringLiteral("option ") + quoted(fullName) +
                              QStringLiteral(" requires an argument"));
        }
        value = arguments[++i];
    }
    return std::nullopt;
}

// What the option asks for, into the request. exactValue: whether the
// value's text is the argument itself (false: bytes that are not UTF-8).
Stop ApplyOption(const LongOption& option, const QString& fullName,
                 const std::optional<QString>& value, bool exactValue, CommandLineRequest& request,
                 QString& actionOption) {
    switch (option.action) {
        case CommandLineAction::ShowHelp:
        case CommandLineAction::ShowVersion:
            request.action = option.action;
            return request;
        case CommandLineAction::SetAutostart:
        case CommandLineAction::SetLatinInput:
            if (*value != QLatin1String("on") && *value != QLatin1String("off")) {
                return usageError(QStringLiteral("invalid argument ") + quoted(*value) +
                                  QStringLiteral(" for ") + quoted(fullName) +
                                  QStringLiteral("\nValid arguments are: 'on', 'off'"));
            }
            request.action = option.action;
            (option.action == CommandLineAction::SetAutostart ? request.autostartOn
                                                              : request.latinInputOn) =
                *value == QLatin1String("on");
            break;
        case CommandLineAction::SetDesktopKeys:
            request.action = CommandLineAction::SetDesktopKeys;
            request.desktopKeysOn = option.name[0] == 'b';
            break;
        case CommandLineAction::SendRequest:
            if (option.remote == RemoteRequest::Run && value->isEmpty()) {
                return usageError(QStringLiteral("option ") + quoted(fullName) +
                                  QStringLiteral(" needs a command text"));
            }
            if (option.remote == RemoteRequest::Run && !exactValue) {
                return usageError(QStringLiteral("invalid argument ") + quoted(*value) +
                                  QStringLiteral(" for ") + quoted(fullName) +
                                  QStringLiteral(": not valid UTF-8; a name in it would "
                                                 "reach the launcher as another name, so "
                                                 "nothing was sent"));
            }
            request.action = CommandLineAction::SendRequest;
            request.remote = option.remote;
            request.runText = value.value_or(QString());
            break;
        case CommandLineAction::Start:
        case CommandLineAction::UsageError:
            return std::nullopt;
    }
    actionOption = fullName;
    return std::nullopt;
}

// The parse itself, one argument at a time: the end of the options, the
// toolkit's own options, the short ones, then a long option found, checked
// against the ones before it, given its value and applied. exact: for each
// argument whether its text is the argument itself (false: bytes that are
// not UTF-8, the text only shows them); empty when all are.
CommandLineRequest parse(const QStringList& arguments, const std::vector<bool>& exact) {
    CommandLineRequest request;
    bool optionsEnded = false;
    QString actionOption;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (optionsEnded || !argument.startsWith(u'-') || argument == QLatin1String("-")) {
            return usageError(QStringLiteral("unexpected argument ") + quoted(argument));
        }
        if (argument == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        if (const std::optional<int> values = toolkitOptionValues(argument)) {
            if (*values == 1) {
                if (i + 1 >= arguments.size()) {
                    return usageError(QStringLiteral("option ") + quoted(argument) +
                                      QStringLiteral(" requires an argument"));
                }
                ++i;
            }
            continue;
        }
        if (!argument.startsWith(QLatin1String("--"))) {
            if (argument == QLatin1String("-h")) {
                request.action = CommandLineAction::ShowHelp;
                return request;
            }
            return usageError(QStringLiteral("invalid option -- ") + quoted(argument.mid(1, 1)));
        }

        const qsizetype equals = argument.indexOf(u'=');
        const QString name = argument.mid(2, equals < 0 ? -1 : equals - 2);
        std::optional<QString> value;
        if (equals >= 0) {
            value = argument.mid(equals + 1);
        }
        const auto found = FindLongOption(name, argument);
        if (const CommandLineRequest* error = std::get_if<CommandLineRequest>(&found)) {
            return *error;
        }
        const LongOption& option = *std::get<const LongOption*>(found);
        const QString fullName = QStringLiteral("--") + QLatin1String(option.name);
        if (Stop stop = CombinationError(request.action, actionOption, option, fullName)) {
            return *stop;
        }
        if (Stop stop = TakeValue(option, fullName, arguments, i, value)) {
            return *stop;
        }
        // The value is the argument at i (after "=" or on its own).
        const bool exactValue = exact.empty() || exact[static_cast<std::size_t>(i)];
        if (Stop stop = ApplyOption(option, fullName, value, exactValue, request, actionOption)) {
            return *stop;
        }
    }
    return request;
}

}  // namespace

CommandLineRequest ParseCommandLine(const QStringList& arguments) {
    return parse(arguments, {});
}

CommandLineRequest ParseNativeCommandLine(const QList<QByteArray>& arguments) {
    QStringList texts;
    std::vector<bool> exact;
    for (const QByteArray& argument : arguments) {
        const std::optional<QString> text = DecodeNativeName(argument);
        texts.push_back(text ? *text : PrintableNativeName(argument));
        exact.push_back(text.has_value());
    }
    return parse(texts, exact);
}

QString UsageText() {
    return QStringLiteral(
        "Usage: tovixlanch [OPTION]...\n"
        "Start tovixLanch, the application launcher, on the X11 desktop.\n"
        "While the launcher runs, starting it again without a request shows no window\n"
        "and ends.\n"
        "\n"
        "  -h, --help              print this help and exit\n"
        "      --version           print the version and exit\n"
        "      --autostart=on|off  start the launcher when you log in, or stop doing so:\n"
        "                            writes or removes the entry\n"
        "                            $XDG_CONFIG_HOME/autostart/tovixlanch.desktop\n"
        "      --bind-desktop-keys\n"
        "                          bind the first three requests below to keys in the\n"
        "                            desktop's own shortcut settings (KDE Plasma,\n"
        "                            GNOME, Cinnamon, Budgie, Xfce; elsewhere the lines\n"
        "                            to add are printed), with the hot keys of the\n"
        "                            settings (CTRL+ALT+A, B and C where none is chosen)\n"
        "      --unbind-desktop-keys\n"
        "                          remove what --bind-desktop-keys bound\n"
        "      --latin-input=on|off  switch the input method (fcitx5 or IBus) to direct\n"
        "                            Latin input while the command input window is\n"
        "                            open, and back when it closes; off at first\n"
        "\n"
        "Requests to the launcher that runs, one at a time, over the session D-Bus\n"
        "(--bind-desktop-keys binds the first three to keys):\n"
        "      --show-hide         show or hide the main window (the show/hide hot key)\n"
        "      --switch-type       switch the main window between standby and launcher\n"
        "                            (the window-type hot key)\n"
        "      --command-input     open or close the command input window\n"
        "                            (the command-input hot key)\n"
        "      --run=TEXT          run TEXT as if typed into the command input window\n"
        "A request ends with status 1 and a message when no launcher runs.\n"
        "\n"
        "The options of the Qt toolkit (-display, -platform, -style ...) are passed on.\n"
        "The launcher keeps everything in $XDG_CONFIG_HOME/TovixLanch/TovixLanch.ini;\n"
        "$XDG_CONFIG_HOME is ~/.config when it is not set.\n");
}

QString VersionText() {
    // TOVIX_VERSION has to be a macro for a string literal, because it is joined to its neighbours
    // at compile time.
    return QStringLiteral("tovixlanch (tovixLanch) " TOVIX_VERSION "\n");
}

QString UsageErrorText(const QString& error) {
    return QLatin1String(kProgramName) + QStringLiteral(": ") + error +
           QStringLiteral("\nTry 'tovixlanch --help' for more information.\n");
}

}  // namespace tovix
