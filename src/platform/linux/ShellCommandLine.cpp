/*
 * Joins arguments into a shell command line, splits one back with GLib's parser, and recognises
 * the launcher's own two-part commands. Quoting and splitting are meant to be inverse, so a change
 * to the quoting must still parse to the same arguments.
 */
#include "platform/linux/ShellCommandLine.h"

#include <glib.h>

#include <QFileInfo>

namespace tovix {
namespace {

bool plain(const QString& argument) {
    // An empty argument has to be written as '' or it would vanish when the line is split.
    if (argument.isEmpty()) {
        return false;
    }
    for (const QChar c : argument) {
        // isLetterOrNumber() also accepts letters outside ASCII, so the code range is tested too.
        const bool asciiLetterOrDigit = c.unicode() < 0x80 && c.isLetterOrNumber();
        if (!asciiLetterOrDigit && !QStringLiteral("/._+-=:,@%").contains(c)) {
            return false;
        }
    }
    return true;
}

}  // namespace

QString ShellCommandLine(const QStringList& arguments) {
    QStringList quoted;
    for (const QString& argument : arguments) {
        if (plain(argument)) {
            quoted.push_back(argument);
        } else {
            QString text = argument;
            // A single quote can't be escaped inside single quotes: the text is closed, \' added
            // and reopened, so it's becomes 'it'\''s'.
            text.replace(u'\'', QStringLiteral("'\\''"));
            quoted.push_back(u'\'' + text + u'\'');
        }
    }
    return quoted.join(u' ');
}

std::optional<QStringList> SplitShellCommandLine(const QString& commandLine) {
    int count = 0;
    gchar** argv = nullptr;
    // An empty or all-blank line fails here too, and a failure leaves no array to free.
    if (!g_shell_parse_argv(commandLine.toUtf8().constData(), &count, &argv, nullptr)) {
        return std::nullopt;
    }
    QStringList arguments;
    for (int i = 0; i < count; ++i) {
        arguments.push_back(QString::fromUtf8(argv[i]));
    }
    g_strfreev(argv);
    return arguments;
}

std::optional<QString> OwnCommandOption(const QString& commandLine, const QStringList& options) {
    const std::optional<QStringList> arguments = SplitShellCommandLine(commandLine);
    if (!arguments || arguments->size() != 2) {
        return std::nullopt;
    }
    const QString& program = arguments->front();
    if (!program.startsWith(u'/') || QFileInfo(program).fileName() != QLatin1String("tovixlanch") ||
        !options.contains(arguments->back())) {
        return std::nullopt;
    }
    return arguments->back();
}

}  // namespace tovix
