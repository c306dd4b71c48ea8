#include "app/CommandLine.h"

#include <array>
#include <optional>

namespace tovix {
namespace {

enum class Value { None, Required };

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

CommandLineRequest usageError(const QString& message) {
    CommandLineRequest request;
    request.action = CommandLineAction::UsageError;
    request.error = message;
    return request;
}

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
    QString option = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    const qsizetype equals = option.indexOf(u'=');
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

}  // namespace

CommandLineRequest ParseCommandLine(const QStringList& arguments) {
    CommandLineRequest request;
    bool optionsEnded = false;
    // The option that asked for the action so far, as the user reads it.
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

        // An exact name wins; otherwise the one option the text abbreviates.
        const LongOption* match = nullptr;
        QStringList candidates;
        for (const LongOption& option : kLongOptions) {
            const QLatin1String optionName(option.name);
            if (name == optionName) {
                match = &option;
                candidates.clear();
                break;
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
        const QString fullName = QStringLiteral("--") + QLatin1String(match->name);
        // One request at a time, and none beside a setting; one kind of
        // setting at a time.
        const auto isSetting = [](CommandLineAction action) {
            return action == CommandLineAction::SetAutostart ||
                   action == CommandLineAction::SetLatinInput;
        };
        const bool isRequest = match->action == CommandLineAction::SendRequest;
        const bool hadRequest = request.action == CommandLineAction::SendRequest;
        if ((isRequest && request.action != CommandLineAction::Start) ||
            (hadRequest && isSetting(match->action)) ||
            (isSetting(match->action) && isSetting(request.action) &&
             match->action != request.action)) {
            if (actionOption == fullName) {
                return usageError(QStringLiteral("option ") + quoted(fullName) +
                                  QStringLiteral(" given twice: one request at a time"));
            }
            return usageError(
                QStringLiteral("cannot combine ") + quoted(actionOption) + QStringLiteral(" and ") +
                quoted(fullName) +
                (hadRequest && isRequest ? QStringLiteral(": one request at a time") : QString()));
        }
        if (match->value == Value::None && value) {
            return usageError(QStringLiteral("option ") + quoted(fullName) +
                              QStringLiteral(" doesn't allow an argument"));
        }
        if (match->value == Value::Required && !value) {
            if (i + 1 >= arguments.size()) {
                return usageError(QStringLiteral("option ") + quoted(fullName) +
                                  QStringLiteral(" requires an argument"));
            }
            value = arguments[++i];
        }

        switch (match->action) {
            case CommandLineAction::ShowHelp:
            case CommandLineAction::ShowVersion:
                request.action = match->action;
                return request;
            case CommandLineAction::SetAutostart:
            case CommandLineAction::SetLatinInput:
                if (*value != QLatin1String("on") && *value != QLatin1String("off")) {
                    return usageError(QStringLiteral("invalid argument ") + quoted(*value) +
                                      QStringLiteral(" for ") + quoted(fullName) +
                                      QStringLiteral("\nValid arguments are: 'on', 'off'"));
                }
                request.action = match->action;
                (match->action == CommandLineAction::SetAutostart ? request.autostartOn
                                                                  : request.latinInputOn) =
                    *value == QLatin1String("on");
                actionOption = fullName;
                break;
            case CommandLineAction::SendRequest:
                if (match->remote == RemoteRequest::Run && value->isEmpty()) {
                    return usageError(QStringLiteral("option ") + quoted(fullName) +
                                      QStringLiteral(" needs a command text"));
                }
                request.action = CommandLineAction::SendRequest;
                request.remote = match->remote;
                request.runText = value.value_or(QString());
                actionOption = fullName;
                break;
            case CommandLineAction::Start:
            case CommandLineAction::UsageError:
                break;
        }
    }
    return request;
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
        "      --latin-input=on|off  switch the input method (fcitx5 or IBus) to direct\n"
        "                            Latin input while the command input window is\n"
        "                            open, and back when it closes; off at first\n"
        "\n"
        "Requests to the launcher that runs, one at a time, over the session D-Bus\n"
        "(bind them to keys in your desktop's keyboard shortcut settings):\n"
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
    return QStringLiteral("tovixlanch (tovixLanch) " TOVIX_VERSION "\n");
}

QString UsageErrorText(const QString& error) {
    return QLatin1String(kProgramName) + QStringLiteral(": ") + error +
           QStringLiteral("\nTry 'tovixlanch --help' for more information.\n");
}

}  // namespace tovix
