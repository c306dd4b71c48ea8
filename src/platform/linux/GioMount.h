#pragma once

#include <gio/gio.h>

#include <QDeadlineTimer>
#include <QStringList>
#include <QTimer>

#include "platform/Network.h"
#include "platform/linux/GioHandles.h"

namespace tovix {

// One mount of a remote address through GIO, with a mount operation of our
// own that hands the server's login requests and questions to the
// listener and never saves a password.
//
// GIO answers through GLib's default main context. Qt's GLib event
// dispatcher (the usual one) runs that context, so the answers arrive in
// Qt's event loop; under another dispatcher (QT_NO_GLIB) a timer runs the
// context while the mount is pending.
//
// A mount that has got through counts once its share can be reached as a
// folder (GVfs's FUSE folder shows it a moment after the mount), so that a
// drive list read right after it lists the share; without a FUSE folder,
// or when the folder is slow to show, it counts all the same.
//
// A login request repeated with words already answered means the server
// refused that login: it is refused at once and the mount fails, so a
// wrong password ends the attempt instead of asking forever.
class GioMount final : public NetworkMount {
  public:
    GioMount(const QString& address, NetworkMountListener& listener, int timeoutMs);
    ~GioMount() override;
    GioMount(const GioMount&) = delete;
    GioMount& operator=(const GioMount&) = delete;

    void answerLogin(const NetworkLogin& login) override;
    void answerQuestion(int choice) override;
    void cancel() override;

  private:
    // What GIO's callback reaches. It outlives a mount destroyed before
    // GIO answered; the callback then frees it and reports nothing.
    struct Pending {
        GioMount* owner = nullptr;
    };
    enum class Request { None, Login, Question };

    static void onMountDone(GObject* source, GAsyncResult* result, gpointer data);
    static void onMountFound(GObject* source, GAsyncResult* result, gpointer data);
    static void onAskPassword(GMountOperation* operation, const char* message,
                              const char* defaultUser, const char* defaultDomain,
                              GAskPasswordFlags flags, gpointer data);
    static void onAskQuestion(GMountOperation* operation, const char* message, const char** choices,
                              gpointer data);
    static void onAborted(GMountOperation* operation, gpointer data);

    // The user has the word: the mount's own running time stops meanwhile.
    void waitForUser(Request request);
    void runOnOwn();
    void refuseOpenRequest();
    // The mount has got through: find its folder, then wait for it.
    void findFolder();
    void waitForFolder(const QString& folder);
    void finish(bool mounted);

    NetworkMountListener& listener_;
    int timeoutMs_;
    GObjectPtr<GFile> file_;
    GObjectPtr<GMountOperation> operation_;
    GObjectPtr<GCancellable> cancellable_;
    Pending* pending_ = nullptr;
    Request open_ = Request::None;
    QString openMessage_;
    QStringList answeredLogins_;
    bool cancelled_ = false;
    bool mounted_ = false;
    bool finished_ = false;
    QString folder_;
    QDeadlineTimer folderDeadline_;
    // The mount's own running time.
    QTimer timeout_;
    // After a cancel, how long GIO may take to confirm it.
    QTimer giveUp_;
    // An address that cannot be mounted fails from the event loop.
    QTimer fail_;
    // Looks for the share's folder.
    QTimer folderCheck_;
    // Runs GLib's default context when Qt's dispatcher does not.
    QTimer pump_;
};

}  // namespace tovix
