/*
 * Carries one remote mount from its address to a single mountFinished report, driven by callbacks
 * and timers in the event loop. The constructor starts the mount; GIO's signals become listener
 * requests, and the answers return through answerLogin and answerQuestion. onMountDone then leads
 * to finish(false), or through findFolder, onMountFound and waitForFolder to finish(true). The
 * flags and open_ decide which late events still count. Each asynchronous call gets its own
 * heap-allocated Pending, which its callback deletes and through which a destroyed mount is cut
 * off.
 */
#include "platform/linux/GioMount.h"

#include <QAbstractEventDispatcher>
#include <QFileInfo>
#include <QUrl>

#include "platform/NativeName.h"

namespace tovix {

namespace {

// After a cancel, GIO confirms within moments; a daemon that never does is
// given up on after this long.
constexpr int kCancelConfirmMs = 2000;
constexpr int kPumpIntervalMs = 20;
// GVfs's FUSE folder shows a new share within moments.
constexpr int kFolderWaitMs = 5000;
constexpr int kFolderCheckMs = 20;

// Whether Qt's event loop on this thread runs GLib's default main context.
bool qtRunsGlibContext() {
    // instance() is null while the thread has no dispatcher; that counts as not running GLib's
    // context, so the pump is used. The check by class name also accepts dispatchers derived from
    // the GLib one.
    const QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    return dispatcher != nullptr && dispatcher->inherits("QEventDispatcherGlib");
}

QString fromUtf8(const char* text) {
    return text != nullptr ? QString::fromUtf8(text) : QString();
}

}  // namespace

GioMount::GioMount(const QString& address, NetworkMountListener& listener, int timeoutMs)
    : listener_(listener), timeoutMs_(timeoutMs) {
    // folderCheck_ and pump_ are left out because they must repeat until finish stops them.
    for (QTimer* timer : {&timeout_, &giveUp_, &fail_}) {
        timer->setSingleShot(true);
    }
    QObject::connect(&timeout_, &QTimer::timeout, [this] { cancel(); });
    QObject::connect(&giveUp_, &QTimer::timeout, [this] {
        // GIO may still call back after the wait is given up. Detaching the record first lets that
        // late callback free it without reaching this object.
        if (pending_ != nullptr) {
            pending_->owner = nullptr;
            pending_ = nullptr;
        }
        finish(false);
    });
    QObject::connect(&fail_, &QTimer::timeout, [this] { finish(false); });
    QObject::connect(&folderCheck_, &QTimer::timeout, [this] {
        // Running out of time also reports success: the mount itself is through, only its folder
        // is late.
        if (QFileInfo::exists(folder_) || folderDeadline_.hasExpired()) {
            finish(true);
        }
    });
    // FALSE keeps the call from waiting for GLib events, so Qt's loop goes on when none are ready.
    QObject::connect(&pump_, &QTimer::timeout, [] { g_main_context_iteration(nullptr, FALSE); });

    const QUrl url(address.trimmed(), QUrl::StrictMode);
    // An address without a scheme, such as "server/share", is refused here. cancellable_ and
    // operation_ then stay null, which cancel and the destructor check for. The zero timer keeps
    // the listener from being called before the constructor has returned.
    if (!url.isValid() || url.scheme().isEmpty() || url.isLocalFile()) {
        fail_.start(0);
        return;
    }
    file_.reset(g_file_new_for_uri(url.toString(QUrl::FullyEncoded).toUtf8().constData()));
    operation_.reset(g_mount_operation_new());
    cancellable_.reset(g_cancellable_new());
    g_signal_connect(operation_.get(), "ask-password", G_CALLBACK(onAskPassword), this);
    g_signal_connect(operation_.get(), "ask-question", G_CALLBACK(onAskQuestion), this);
    g_signal_connect(operation_.get(), "aborted", G_CALLBACK(onAborted), this);

    // GIO gets this record instead of the mount itself, because its callback runs even after a
    // cancel and possibly after the mount is gone. The callback owns the record; pending_ only
    // points to it.
    pending_ = new Pending{this};
    g_file_mount_enclosing_volume(file_.get(), G_MOUNT_MOUNT_NONE, operation_.get(),
                                  cancellable_.get(), onMountDone, pending_);
    timeout_.start(timeoutMs_);
    if (!qtRunsGlibContext()) {
        pump_.start(kPumpIntervalMs);
    }
}

GioMount::~GioMount() {
    // GIO can hold its own reference to the operation, so the handlers must go before this object
    // does. Detaching pending_ likewise comes before the cancel, whose callback would otherwise
    // reach a destroyed mount.
    if (operation_) {
        g_signal_handlers_disconnect_by_data(operation_.get(), this);
    }
    if (pending_ != nullptr) {
        pending_->owner = nullptr;
    }
    // Only an attempt still under way is called off; a mount that has got through stays when this
    // object goes.
    if (!finished_ && !mounted_) {
        refuseOpenRequest();
        if (cancellable_) {
            g_cancellable_cancel(cancellable_.get());
        }
    }
}

void GioMount::answerLogin(const NetworkLogin& login) {
    if (open_ != Request::Login || finished_) {
        return;
    }
    // Noted before the reply, so that onAskPassword recognises the same words if the server asks
    // again.
    answeredLogins_.append(openMessage_);
    GMountOperation* operation = operation_.get();
    g_mount_operation_set_anonymous(operation, login.anonymous ? TRUE : FALSE);
    if (!login.anonymous) {
        g_mount_operation_set_username(operation, login.user.toUtf8().constData());
        g_mount_operation_set_domain(operation, login.domain.toUtf8().constData());
        QByteArray password = login.password.toUtf8();
        g_mount_operation_set_password(operation, password.constData());
        password.fill('\0');
    }
    g_mount_operation_set_password_save(operation, G_PASSWORD_SAVE_NEVER);
    // The state is settled before the reply: a new request raised by it would otherwise have its
    // open_ cleared and its paused clock restarted.
    runOnOwn();
    g_mount_operation_reply(operation, G_MOUNT_OPERATION_HANDLED);
    // The reply has carried the password to the daemon; no copy stays here.
    g_mount_operation_set_password(operation, nullptr);
}

void GioMount::answerQuestion(int choice) {
    if (open_ != Request::Question || finished_) {
        return;
    }
    // The choice is a zero-based index into the replies handed to questionAsked.
    g_mount_operation_set_choice(operation_.get(), choice);
    runOnOwn();
    g_mount_operation_reply(operation_.get(), G_MOUNT_OPERATION_HANDLED);
}

void GioMount::cancel() {
    // Once through, the mount stays; it is reported as it is.
    if (finished_ || cancelled_ || mounted_) {
        return;
    }
    // Set before anything is refused, so that further requests are aborted unseen and runOnOwn no
    // longer restarts the clock. The end is reported by onMountDone, or by giveUp_ if GIO stays
    // silent; a mount that succeeds despite the cancel is still reported as mounted.
    cancelled_ = true;
    timeout_.stop();
    if (!cancellable_) {
        return;  // the address failed already; fail_ reports it
    }
    refuseOpenRequest();
    g_cancellable_cancel(cancellable_.get());
    giveUp_.start(kCancelConfirmMs);
}

void GioMount::onMountDone(GObject* source, GAsyncResult* result, gpointer data) {
    auto* pending = static_cast<Pending*>(data);
    GError* error = nullptr;
    const gboolean ok = g_file_mount_enclosing_volume_finish(G_FILE(source), result, &error);
    // A share mounted earlier is as reachable as a new one, so that error counts as success.
    const bool mounted =
        ok != FALSE || g_error_matches(error, G_IO_ERROR, G_IO_ERROR_ALREADY_MOUNTED);
    g_clear_error(&error);
    GioMount* owner = pending->owner;
    delete pending;
    if (owner == nullptr) {
        return;
    }
    // The record is freed by now, and findFolder will store a new one here.
    owner->pending_ = nullptr;
    if (mounted) {
        owner->findFolder();
    } else {
        owner->finish(false);
    }
}

void GioMount::onMountFound(GObject* source, GAsyncResult* result, gpointer data) {
    auto* pending = static_cast<Pending*>(data);
    QString folder;
    // The error is not asked for: without a mount or a local path the folder stays empty, and
    // waitForFolder then finishes at once.
    if (GMount* mount = g_file_find_enclosing_mount_finish(G_FILE(source), result, nullptr)) {
        const GObjectPtr<GFile> root(g_mount_get_root(mount));
        const GCharPtr path(g_file_get_path(root.get()));
        if (path) {
            // A folder whose name is not UTF-8 is not waited for.
            folder = DecodeNativeName(path.get()).value_or(QString());
        }
        g_object_unref(mount);
    }
    GioMount* owner = pending->owner;
    delete pending;
    if (owner != nullptr) {
        owner->pending_ = nullptr;
        owner->waitForFolder(folder);
    }
}

void GioMount::findFolder() {
    // From here cancel does nothing and the destructor no longer aborts. The limits on mounting
    // are stopped too; folderDeadline_ bounds the wait for the folder instead.
    mounted_ = true;
    open_ = Request::None;
    for (QTimer* timer : {&timeout_, &giveUp_}) {
        timer->stop();
    }
    pending_ = new Pending{this};
    g_file_find_enclosing_mount_async(file_.get(), G_PRIORITY_DEFAULT, nullptr, onMountFound,
                                      pending_);
}

void GioMount::waitForFolder(const QString& folder) {
    if (folder.isEmpty() || QFileInfo::exists(folder)) {
        finish(true);
        return;
    }
    folder_ = folder;
    // With a look every 20 ms, 5000 ms allow about 250 looks before the mount is reported anyway.
    folderDeadline_.setRemainingTime(kFolderWaitMs);
    folderCheck_.start(kFolderCheckMs);
}

void GioMount::onAskPassword(GMountOperation* operation, const char* message,
                             const char* defaultUser, const char* defaultDomain,
                             GAskPasswordFlags flags, gpointer data) {
    auto* self = static_cast<GioMount*>(data);
    // This handler answers; GIO's own would refuse the request at once.
    g_signal_stop_emission_by_name(operation, "ask-password");
    const QString words = fromUtf8(message);
    // Only identical words count as a repeat; a request worded differently still goes to the user.
    if (self->cancelled_ || self->answeredLogins_.contains(words)) {
        g_mount_operation_reply(operation, G_MOUNT_OPERATION_ABORTED);
        return;
    }
    NetworkLoginRequest request;
    request.message = words;
    request.user = fromUtf8(defaultUser);
    request.domain = fromUtf8(defaultDomain);
    request.needsUser = (flags & G_ASK_PASSWORD_NEED_USERNAME) != 0;
    request.needsPassword = (flags & G_ASK_PASSWORD_NEED_PASSWORD) != 0;
    request.needsDomain = (flags & G_ASK_PASSWORD_NEED_DOMAIN) != 0;
    request.anonymousAllowed = (flags & G_ASK_PASSWORD_ANONYMOUS_SUPPORTED) != 0;
    // The words and the open state are stored before the listener is called, since answerLogin
    // needs both if the answer comes from within that call.
    self->openMessage_ = words;
    self->waitForUser(Request::Login);
    self->listener_.loginRequested(request);
}

void GioMount::onAskQuestion(GMountOperation* operation, const char* message, const char** choices,
                             gpointer data) {
    auto* self = static_cast<GioMount*>(data);
    g_signal_stop_emission_by_name(operation, "ask-question");
    if (self->cancelled_) {
        g_mount_operation_reply(operation, G_MOUNT_OPERATION_ABORTED);
        return;
    }
    QStringList replies;
    // The array ends with a null entry. Its order is kept because the answer is given by position.
    for (; choices != nullptr && *choices != nullptr; ++choices) {
        replies.append(QString::fromUtf8(*choices));
    }
    self->waitForUser(Request::Question);
    self->listener_.questionAsked(fromUtf8(message), replies);
}

void GioMount::onAborted(GMountOperation* operation, gpointer data) {
    (void)operation;
    auto* self = static_cast<GioMount*>(data);
    // With no request open there is nothing to withdraw, and the outcome still comes through
    // onMountDone.
    if (self->open_ == Request::None) {
        return;
    }
    self->runOnOwn();
    self->listener_.requestWithdrawn();
}

void GioMount::waitForUser(Request request) {
    open_ = request;
    timeout_.stop();
}

void GioMount::runOnOwn() {
    open_ = Request::None;
    if (!cancelled_ && !finished_) {
        // The clock starts afresh with the full limit, not with what was left: at 30000 ms, a
        // prompt after 10 s still leaves 30 s once it is answered.
        timeout_.start(timeoutMs_);
    }
}

void GioMount::refuseOpenRequest() {
    if (open_ != Request::None && operation_) {
        // Cleared before the reply, so one request is never refused twice.
        open_ = Request::None;
        g_mount_operation_reply(operation_.get(), G_MOUNT_OPERATION_ABORTED);
    }
}

// The first outcome wins and later calls do nothing. The listener is told last, with the timers
// stopped, so a call back into the mount finds it finished.
void GioMount::finish(bool mounted) {
    if (finished_) {
        return;
    }
    finished_ = true;
    open_ = Request::None;
    for (QTimer* timer : {&timeout_, &giveUp_, &fail_, &folderCheck_, &pump_}) {
        timer->stop();
    }
    listener_.mountFinished(mounted);
}

}  // namespace tovix
