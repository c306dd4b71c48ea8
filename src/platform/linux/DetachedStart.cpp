#include "platform/linux/DetachedStart.h"

#include <glib.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <vector>

#include "platform/NativeName.h"
#include "platform/linux/GioHandles.h"

namespace tovix {

Q_LOGGING_CATEGORY(lcDetachedStart, "tovix.launch.start")

namespace {

// Runs in the new process just before its program: a session of its own,
// so that a terminal the launcher was started from closing takes nothing
// it started along.
void NewSession(gpointer) {
    ::setsid();
}

}  // namespace

QString LaunchFolder() {
    const QString home = QDir::homePath();
    return QFileInfo(home).isDir() ? home : QStringLiteral("/");
}

bool HoldsUnpassableText(const QStringList& texts) {
    for (const QString& text : texts) {
        if (text.contains(QChar(u'\0')) || !SurvivesAsNativeName(text)) {
            return true;
        }
    }
    return false;
}

std::optional<qint64> StartDetached(const QString& program, const QStringList& arguments) {
    if (program.isEmpty() || HoldsUnpassableText({program}) || HoldsUnpassableText(arguments)) {
        return std::nullopt;
    }
    std::vector<QByteArray> storage;
    storage.reserve(static_cast<std::size_t>(arguments.size()) + 1);
    storage.push_back(QFile::encodeName(program));
    for (const QString& argument : arguments) {
        storage.push_back(QFile::encodeName(argument));
    }
    std::vector<gchar*> argv;
    argv.reserve(storage.size() + 1);
    for (QByteArray& text : storage) {
        argv.push_back(text.data());
    }
    argv.push_back(nullptr);

    // Without G_SPAWN_LEAVE_DESCRIPTORS_OPEN GLib closes every descriptor
    // above standard error in the child; without G_SPAWN_DO_NOT_REAP_CHILD
    // it starts the program from an intermediate process it reaps at once.
    // A program that cannot be executed is reported here, not guessed.
    GPid pid = 0;
    GError* rawError = nullptr;
    const QByteArray folder = QFile::encodeName(LaunchFolder());
    const gboolean started =
        g_spawn_async(folder.constData(), argv.data(), nullptr, G_SPAWN_SEARCH_PATH, &NewSession,
                      nullptr, &pid, &rawError);
    const GErrorPtr error(rawError);
    if (started == FALSE) {
        qCInfo(lcDetachedStart) << "cannot start" << program << ":"
                                << (error ? QString::fromUtf8(error->message) : QString());
        return std::nullopt;
    }
    return static_cast<qint64>(pid);
}

}  // namespace tovix
