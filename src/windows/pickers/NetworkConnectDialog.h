#pragma once

#include <QDialog>
#include <QPointer>
#include <memory>

#include "platform/Network.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace tovix {

class NetworkLoginDialog;
class NetworkQuestionDialog;

// The dialog that connects a network drive: it asks for a server address
// (smb://, sftp://, ftp://, dav://, davs://) and mounts it, asking for a
// login or an answer when the server wants one. It never freezes: while it
// connects it says so, and Cancel (also Esc and the close box) gives up.
class NetworkConnectDialog final : public QDialog, private NetworkMountListener {
    Q_OBJECT
  public:
    // The entry point. True when the server's share is mounted now; false
    // for every other outcome, the user's Cancel included.
    static bool Connect(Network& network, QWidget* owner);

    explicit NetworkConnectDialog(Network& network, QWidget* parent = nullptr);
    ~NetworkConnectDialog() override;

    QLineEdit* textAddress = nullptr;
    QPushButton* cmdConnect = nullptr;
    QPushButton* cmdCancel = nullptr;
    QLabel* labelStatus = nullptr;
    QProgressBar* progressConnect = nullptr;

    // Starts connecting to the address typed.
    void cmdConnect_Click();
    // Whether a mount is under way.
    bool connecting() const { return mount_ != nullptr; }
    // The prompts open for the server's requests; nullptr when none is.
    NetworkLoginDialog* loginPrompt() const;
    NetworkQuestionDialog* questionPrompt() const;

  protected:
    // Cancel, Esc and the close box: before connecting the dialog closes;
    // while connecting the mount is cancelled and the dialog closes once it
    // has ended.
    void reject() override;

  private:
    void loginRequested(const NetworkLoginRequest& request) override;
    void questionAsked(const QString& message, const QStringList& choices) override;
    void requestWithdrawn() override;
    void mountFinished(bool mounted) override;

    void ShowConnecting(const QString& status);
    void ClosePrompts();

    Network& network_;
    std::unique_ptr<NetworkMount> mount_;
    QPointer<NetworkLoginDialog> login_;
    QPointer<NetworkQuestionDialog> question_;
    bool cancelling_ = false;
    bool finished_ = false;
};

}  // namespace tovix
