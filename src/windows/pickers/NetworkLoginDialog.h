#pragma once

#include <QDialog>

#include "platform/Network.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tovix {

// Asks for the login a server wants: the server's own words, then the user
// name, password and domain where the server needs them, and "connect
// anonymously" where it allows that. The password is only ever shown as
// dots and is wiped once it has been handed on.
class NetworkLoginDialog final : public QDialog {
    Q_OBJECT
  public:
    NetworkLoginDialog(const NetworkLoginRequest& request, QWidget* parent = nullptr);
    ~NetworkLoginDialog() override;

    // The login as filled in.
    NetworkLogin login() const;
    // Empties the password box.
    void forgetPassword();

    QLabel* labelMessage = nullptr;
    QCheckBox* checkAnonymous = nullptr;
    QLineEdit* textUser = nullptr;
    QLineEdit* textPassword = nullptr;
    QLineEdit* textDomain = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};

}  // namespace tovix
