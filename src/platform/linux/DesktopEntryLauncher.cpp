#include "platform/linux/DesktopEntryLauncher.h"

#include <gio/gdesktopappinfo.h>
#include <unistd.h>

#include <QFile>
#include <QLoggingCategory>
#include <vector>

#include "platform/linux/DetachedStart.h"
#include "platform/linux/StartupNotification.h"

namespace tovix {

Q_LOGGING_CATEGORY(lcDesktopEntry, "tovix.launch.desktopentry")

namespace {

void reportStarted(GDesktopAppInfo* /*application*/, GPid pid, gpointer userData) {
    const auto* started = static_cast<const DesktopEntryLauncher::StartedHandler*>(userData);
    // Calling an empty std::function would throw, so a caller may pass one to hear nothing.
    if (*started) {
        (*started)(static_cast<qint64>(pid));
    }
}

// Runs in the new process just before its program, for an entry without
// Path=: the home folder (the bytes live in the launching call, which
// outlasts the fork).
void EnterLaunchFolder(gpointer folder) {
    if (::chdir(static_cast<const char*>(folder)) != 0) {
        // The folder went away since it was checked; the program starts
        // where the launcher is, as GLib would have started it.
    }
}

// Whether the entry names a folder of its own to start in.
bool HasOwnFolder(GDesktopAppInfo* entry) {
    const GCharPtr folder(g_desktop_app_info_get_string(entry, "Path"));
    return folder && folder.get()[0] != '\0';
}

// A GList of the URIs' UTF-8 bytes; the list points into `storage`.
struct UriList {
    explicit UriList(const QStringList& uris) {
        storage.reserve(static_cast<std::size_t>(uris.size()));
        for (const QString& uri : uris) {
            storage.push_back(uri.toUtf8());
        }
        // Prepending takes constant time, and walking backwards keeps the order: for a, b, c it
        // adds c, b, a and the list reads a, b, c.
        for (auto it = storage.rbegin(); it != storage.rend(); ++it) {
            list = g_list_prepend(list, it->data());
        }
    }
    // Frees the list nodes only; the bytes belong to storage.
    ~UriList() { g_list_free(list); }
    UriList(const UriList&) = delete;
    UriList& operator=(const UriList&) = delete;

    std::vector<QByteArray> storage;
    GList* list = nullptr;
};

}  // namespace

bool DesktopEntryLauncher::launchFile(const QString& desktopFile, const QStringList& uris,
                                      const StartedHandler& started, const X11Connection* x11) {
    GObjectPtr<GDesktopAppInfo> entry(
        g_desktop_app_info_new_from_filename(QFile::encodeName(desktopFile).constData()));
    if (!entry) {
        qCInfo(lcDesktopEntry) << "not a launchable desktop entry:" << desktopFile;
        return false;
    }
    return launch(G_APP_INFO(entry.get()), uris, started, x11);
}

bool DesktopEntryLauncher::launch(GAppInfo* application, const QStringList& uris,
                                  const StartedHandler& started, const X11Connection* x11) {
    if (application == nullptr) {
        return false;
    }
    UriList list(uris);
    GObjectPtr<GAppLaunchContext> context(StartupNotification::NewLaunchContext(x11));
    GError* rawError = nullptr;
    gboolean launched = FALSE;
    if (G_IS_DESKTOP_APP_INFO(application)) {
        GDesktopAppInfo* entry = G_DESKTOP_APP_INFO(application);
        // GIO starts the program in the entry's Path= itself.
        const QByteArray home = QFile::encodeName(LaunchFolder());
        const bool ownFolder = HasOwnFolder(entry);
        launched = g_desktop_app_info_launch_uris_as_manager(
            entry, list.list, context.get(), G_SPAWN_SEARCH_PATH,
            ownFolder ? nullptr : &EnterLaunchFolder,
            ownFolder ? nullptr : const_cast<char*>(home.constData()), &reportStarted,
            const_cast<StartedHandler*>(&started), &rawError);
    } else {
        launched = g_app_info_launch_uris(application, list.list, context.get(), &rawError);
    }
    GErrorPtr error(rawError);
    if (launched == FALSE) {
        qCInfo(lcDesktopEntry) << "launch failed:"
                               << (error ? QString::fromUtf8(error->message) : QString());
        return false;
    }
    return true;
}

QString DesktopEntryLauncher::uriForArgument(const QString& argument) {
    GObjectPtr<GFile> file(g_file_new_for_commandline_arg(QFile::encodeName(argument).constData()));
    GCharPtr uri(g_file_get_uri(file.get()));
    return QString::fromUtf8(uri.get());
}

QString DesktopEntryLauncher::uriForPath(const QString& path) {
    GObjectPtr<GFile> file(g_file_new_for_path(QFile::encodeName(path).constData()));
    GCharPtr uri(g_file_get_uri(file.get()));
    return QString::fromUtf8(uri.get());
}

}  // namespace tovix
