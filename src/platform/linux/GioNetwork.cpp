#include "platform/linux/GioNetwork.h"

#include <gio/gio.h>

#include <QUrl>
#include <cstring>

namespace tovix {

namespace {

// Shared between mount() and GIO's callback. When mount() gives up before
// the callback came, it leaves this behind for the callback to write into.
struct MountWait {
    bool done = false;
    bool mounted = false;
};

void mountFinished(GObject* source, GAsyncResult* result, gpointer data) {
    auto* wait = static_cast<MountWait*>(data);
    GError* error = nullptr;
    const gboolean ok = g_file_mount_enclosing_volume_finish(G_FILE(source), result, &error);
    wait->mounted = ok != FALSE || g_error_matches(error, G_IO_ERROR, G_IO_ERROR_ALREADY_MOUNTED);
    g_clear_error(&error);
    wait->done = true;
}

gboolean setFlag(gpointer data) {
    *static_cast<bool*>(data) = true;
    return G_SOURCE_REMOVE;
}

// Runs the context until the mount has finished or the time is up.
void runUntilDone(GMainContext* context, const MountWait& wait, int timeoutMs) {
    bool timedOut = false;
    GSource* timer = g_timeout_source_new(static_cast<guint>(timeoutMs));
    g_source_set_callback(timer, setFlag, &timedOut, nullptr);
    g_source_attach(timer, context);
    while (!wait.done && !timedOut) {
        g_main_context_iteration(context, TRUE);
    }
    g_source_destroy(timer);
    g_source_unref(timer);
}

}  // namespace

GioNetwork::GioNetwork(int mountTimeoutMs) : mountTimeoutMs_(mountTimeoutMs) {}

bool GioNetwork::available() const {
    GVfs* vfs = g_vfs_get_default();
    if (vfs == nullptr) {
        return false;
    }
    const gchar* const* schemes = g_vfs_get_supported_uri_schemes(vfs);
    for (; schemes != nullptr && *schemes != nullptr; ++schemes) {
        if (std::strcmp(*schemes, "smb") == 0 || std::strcmp(*schemes, "sftp") == 0) {
            return true;
        }
    }
    return false;
}

bool GioNetwork::mount(const QString& address) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty() || url.isLocalFile()) {
        return false;
    }
    GFile* file = g_file_new_for_uri(url.toString(QUrl::FullyEncoded).toUtf8().constData());

    // GIO delivers the result to the thread's default context at the time
    // of the call. A private one keeps this wait from running the Qt event
    // loop (which sits on GLib's global context) inside itself.
    GMainContext* context = g_main_context_new();
    g_main_context_push_thread_default(context);
    GCancellable* cancellable = g_cancellable_new();
    GMountOperation* operation = g_mount_operation_new();
    auto* wait = new MountWait;
    g_file_mount_enclosing_volume(file, G_MOUNT_MOUNT_NONE, operation, cancellable, mountFinished,
                                  wait);
    runUntilDone(context, *wait, mountTimeoutMs_);
    if (!wait->done) {
        g_cancellable_cancel(cancellable);
        runUntilDone(context, *wait, 2000);
    }
    const bool finished = wait->done;
    const bool mounted = finished && wait->mounted;
    g_main_context_pop_thread_default(context);
    g_object_unref(operation);
    g_object_unref(cancellable);
    g_object_unref(file);
    g_main_context_unref(context);
    if (finished) {
        delete wait;
    }
    return mounted;
}

}  // namespace tovix
