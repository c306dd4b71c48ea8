/*
 * Builds a login form from a server's request and gives back what was filled in. All three boxes
 * are created whatever the request needs, and those not needed are hidden, so the other methods
 * can use them without null checks. The caller reads login() after the dialog is accepted and then
 * calls forgetPassword(), which the destructor repeats for the other ways out.
 */
#include "windows/pickers/NetworkLoginDialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tovix {

NetworkLoginDialog::NetworkLoginDialog(const NetworkLoginRequest& request, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("NetworkLoginDialog"));
    setWindowTitle(QStringLiteral("ネットワークへのログイン"));

    labelMessage = new QLabel(request.message, this);
    labelMessage->setObjectName(QStringLiteral("labelMessage"));
    labelMessage->setTextFormat(Qt::PlainText);
    labelMessage->setWordWrap(true);
    // Hidden when the server sent no words, so that the layout leaves no gap for it.
    labelMessage->setVisible(!request.message.isEmpty());

    const auto line = [this](const char* name, const QString& text) {
        auto* edit = new QLineEdit(text, this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setMinimumWidth(fontMetrics().averageCharWidth() * 30);
        return edit;
    };
    textUser = line("textUser", request.user);
    textPassword = line("textPassword", QString());
    textPassword->setEchoMode(QLineEdit::Password);
    textDomain = line("textDomain", request.domain);

    checkAnonymous = new QCheckBox(QStringLiteral("匿名で接続する(&A)"), this);
    checkAnonymous->setObjectName(QStringLiteral("checkAnonymous"));
    checkAnonymous->setVisible(request.anonymousAllowed);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* fields = new QFormLayout;
    if (request.needsUser) {
        fields->addRow(QStringLiteral("ユーザー名(&U):"), textUser);
    } else {
        // Without hide() a box outside the layout would still show, in the dialog's corner. It
        // keeps its prefilled text, which login() returns even though the user did not see it.
        textUser->hide();
    }
    if (request.needsPassword) {
        fields->addRow(QStringLiteral("パスワード(&P):"), textPassword);
    } else {
        textPassword->hide();
    }
    if (request.needsDomain) {
        fields->addRow(QStringLiteral("ドメイン(&D):"), textDomain);
    } else {
        textDomain->hide();
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(labelMessage);
    layout->addWidget(checkAnonymous);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Anonymously, there is nothing to fill in.
    connect(checkAnonymous, &QCheckBox::toggled, this, [this](bool anonymous) {
        // Only disabled, not emptied: unticking the box brings the typed text back.
        for (QLineEdit* edit : {textUser, textPassword, textDomain}) {
            edit->setEnabled(!anonymous);
        }
    });
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The focus goes to the first box left to fill in.
    for (QLineEdit* edit : {textUser, textPassword, textDomain}) {
        // With a user name prefilled and a password needed, the password box gets the focus. The
        // test is isHidden() because isVisible() is false for every box until the dialog is shown.
        if (!edit->isHidden() && edit->text().isEmpty()) {
            edit->setFocus();
            break;
        }
    }
}

NetworkLoginDialog::~NetworkLoginDialog() {
    // The box still exists here: child widgets are deleted later, by the base class's destructor.
    forgetPassword();
}

NetworkLogin NetworkLoginDialog::login() const {
    NetworkLogin login;
    // A tick counts only where the server offered the choice. isVisible() would not do, as it is
    // false once the dialog has closed, which is when the login is read.
    login.anonymous = !checkAnonymous->isHidden() && checkAnonymous->isChecked();
    // An anonymous login leaves out whatever is still in the disabled boxes.
    if (!login.anonymous) {
        login.user = textUser->text();
        login.password = textPassword->text();
        login.domain = textDomain->text();
    }
    return login;
}

void NetworkLoginDialog::forgetPassword() {
    textPassword->clear();
}

}  // namespace tovix
