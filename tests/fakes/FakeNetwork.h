#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

#include "platform/Network.h"

namespace tovix {

class FakeNetwork;

// One mount of FakeNetwork. The test plays the server (asks for a login,
// asks a question, finishes the mount) and reads what the user's side
// answered. Like the real one, a cancel finishes the mount as a failure
// from the event loop.
class FakeNetworkMount final : public QObject, public NetworkMount {
  public:
    FakeNetworkMount(FakeNetwork& network, NetworkMountListener& listener);
    ~FakeNetworkMount() override;

    // The server's side.
    void requestLogin(const NetworkLoginRequest& request) { listener_.loginRequested(request); }
    void askQuestion(const QString& message, const QStringList& choices) {
        listener_.questionAsked(message, choices);
    }
    void withdrawRequest() { listener_.requestWithdrawn(); }
    void finish(bool mounted);

    // What the user's side did. (Only the fake records a password, so the
    // tests can see what was typed reaches the mount.)
    std::vector<NetworkLogin> logins;
    std::vector<int> answers;
    int cancels = 0;
    bool finished = false;

    void answerLogin(const NetworkLogin& login) override { logins.push_back(login); }
    void answerQuestion(int choice) override { answers.push_back(choice); }
    void cancel() override;

  private:
    FakeNetwork& network_;
    NetworkMountListener& listener_;
};

// Network folders: available or not, and every mount started, in order.
class FakeNetwork final : public Network {
  public:
    bool isAvailable = true;
    std::vector<QString> mountRequests;
    // Run from the event loop once a mount has started (for example to
    // finish it at once), unless the mount is gone by then.
    std::function<void(FakeNetworkMount&)> onStart;

    // The mount started last, while its owner keeps it; nullptr afterwards.
    FakeNetworkMount* lastMount() const { return last_; }

    bool available() const override;
    std::unique_ptr<NetworkMount> startMount(const QString& address,
                                             NetworkMountListener& listener) override;

  private:
    friend class FakeNetworkMount;
    FakeNetworkMount* last_ = nullptr;
};

}  // namespace tovix
