#pragma once

#include <QString>
#include <QStringList>
#include <memory>

namespace tovix {

// What a server wants before it lets a mount in: a login, with the fields
// it needs filled in where it offers them.
struct NetworkLoginRequest {
    QString message;  // the server's own words, shown as plain text
    QString user;     // the user name to offer
    QString domain;   // the domain to offer
    bool needsUser = false;
    bool needsPassword = false;
    bool needsDomain = false;
    bool anonymousAllowed = false;
};

// The answer to a login request. The password is handed to the server once
// and then forgotten: it is never logged, stored or shown.
struct NetworkLogin {
    bool anonymous = false;
    QString user;
    QString password;
    QString domain;
};

// How a mount in progress reaches the person who started it. Every call
// comes from the event loop, never from inside Network::startMount, so the
// window that started the mount keeps working meanwhile.
class NetworkMountListener {
  public:
    virtual ~NetworkMountListener() = default;

    // The server asks for a login; answer it with NetworkMount::answerLogin,
    // now or later, or give up with NetworkMount::cancel.
    virtual void loginRequested(const NetworkLoginRequest& request) = 0;
    // The server asks a question (for example whether to trust a host key
    // it has not seen before); answer with the index of the chosen reply.
    virtual void questionAsked(const QString& message, const QStringList& choices) = 0;
    // The server took back its login request or question: whatever asks the
    // user for it goes away unanswered.
    virtual void requestWithdrawn() = 0;
    // The mount has ended, mounted (also when it had been mounted before)
    // or not. Called exactly once. The mount is still reporting: destroy it
    // only after this has returned (for example with the window that owns
    // it), never inside any of these calls.
    virtual void mountFinished(bool mounted) = 0;
};

// One mount in progress. Destroying it before it has finished cancels it,
// and the listener hears nothing more.
class NetworkMount {
  public:
    virtual ~NetworkMount() = default;

    // Answers the open login request; nothing when none is open. A server
    // that asks for a login again after one was given has refused it, and
    // the mount fails.
    virtual void answerLogin(const NetworkLogin& login) = 0;
    // Answers the open question; nothing when none is open.
    virtual void answerQuestion(int choice) = 0;
    // Gives up: an open request is refused and the mount is cancelled;
    // mountFinished(false) follows unless the mount had got through.
    virtual void cancel() = 0;
};

class Network {
  public:
    virtual ~Network() = default;
    // Whether remote folders can be reached at all (GIO's virtual file
    // system is there).
    virtual bool available() const = 0;
    // Starts mounting a server address (smb://, sftp://, ftp://, dav://,
    // davs://). An address that cannot be mounted at all finishes as a
    // failure from the event loop, like any other.
    virtual std::unique_ptr<NetworkMount> startMount(const QString& address,
                                                     NetworkMountListener& listener) = 0;
};

}  // namespace tovix
