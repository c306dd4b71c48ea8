/*
 * Hands applications and their file arguments to GIO and passes on the ids of the processes it
 * spawns. launchFile loads an entry from disk and gives it to launch, which builds the URI list,
 * picks the GIO call that fits the application and logs a failure. The two URI functions make
 * strings that can serve as those arguments. The list and the handler have to live only until
 * launch returns.
 */
#include "platform/linux/DesktopEntryLauncher.h"

#include <gio/gdesktopappinfo.h>

#include <QFile>
#include <QLoggingCategory>
#include <vector>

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
                                      const StartedHandler& started) {
    GObjectPtr<GDesktopAppInfo> entry(
        g_desktop_app_info_new_from_filename(QFile::encodeName(desktopFile).constData()));
    if (!entry) {
        qCInfo(lcDesktopEntry) << "not a launchable desktop entry:" << desktopFile;
        return false;
    }
    return launch(G_APP_INFO(entry.get()), uris, started);
}

bool DesktopEntryLauncher::launch(GAppInfo* application, const QStringList& uris,
                                  const StartedHandler& started) {
    if (application == nullptr) {
        return false;
    }
    UriList list(uris);
    GObjectPtr<GAppLaunchContext> context(g_app_launch_context_new());
    GError* rawError = nullptr;
    gboolean launched = FALSE;
    // Only the call for desktop entries takes a process id callback, so for another kind of
    // GAppInfo the handler is not called.
    if (G_IS_DESKTOP_APP_INFO(application)) {
        launched = g_desktop_app_info_launch_uris_as_manager(
            G_DESKTOP_APP_INFO(application), list.list, context.get(), G_SPAWN_SEARCH_PATH, nullptr,
            nullptr, &reportStarted, const_cast<StartedHandler*>(&started), &rawError);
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
