/*
 * Runs one mount from a typed address to its end. cmdConnect_Click starts it with the dialog as
 * listener, and the mount then reports back through loginRequested, questionAsked,
 * requestWithdrawn and mountFinished. Prompts open without blocking, and their finished handlers
 * pass the answer to the mount or cancel it. A cancel only asks the mount to stop; the dialog
 * stays open until mountFinished closes it. The members mount_, cancelling_ and finished_ tell
 * these stages apart.
 */
#include "windows/pickers/NetworkConnectDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "windows/pickers/NetworkAddress.h"
#include "windows/pickers/NetworkLoginDialog.h"
#include "windows/pickers/NetworkQuestionDialog.h"

namespace tovix {

namespace {
const QString kConnecting = QStringLiteral("接続しています…");
const QString kCancelling = QStringLiteral("接続を取り消しています…");
}  // namespace

bool NetworkConnectDialog::Connect(Network& network, QWidget* owner) {
    // On the heap: the owner may be destroyed while this runs (the program
    // closing), and takes its children with it.
    const QPointer<NetworkConnectDialog> dialog = new NetworkConnectDialog(network, owner);
    const bool connected = dialog->exec() == QDialog::Accepted;
    // When the owner has already destroyed the dialog, the QPointer is null and the delete does
    // nothing.
    delete dialog.data();
    return connected;
}

NetworkConnectDialog::NetworkConnectDialog(Network& network, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      network_(network) {
    setObjectName(QStringLiteral("NetworkConnectDialog"));
    setWindowTitle(QStringLiteral("ネットワークドライブの接続"));

    auto* prompt =
        new QLabel(QStringLiteral("接続するサーバーのアドレスを入力してください。"), this);
    prompt->setTextFormat(Qt::PlainText);
    auto* addressLabel = new QLabel(QStringLiteral("アドレス(&A):"), this);
    textAddress = new QLineEdit(this);
    textAddress->setObjectName(QStringLiteral("textAddress"));
    textAddress->setPlaceholderText(QStringLiteral("smb://サーバー/共有フォルダ"));
    textAddress->setMinimumWidth(fontMetrics().averageCharWidth() * 40);
    addressLabel->setBuddy(textAddress);
    auto* hint = new QLabel(
        QStringLiteral("smb://、sftp://、ftp://、dav://、davs:// で始まるアドレス"), this);
    hint->setTextFormat(Qt::PlainText);

    progressConnect = new QProgressBar(this);
    progressConnect->setObjectName(QStringLiteral("progressConnect"));
    progressConnect->setRange(0, 0);  // busy: how long it takes is unknown
    progressConnect->setTextVisible(false);
    progressConnect->hide();
    labelStatus = new QLabel(this);
    labelStatus->setObjectName(QStringLiteral("labelStatus"));
    labelStatus->setTextFormat(Qt::PlainText);
    labelStatus->hide();

    cmdConnect = new QPushButton(QStringLiteral("接続(&C)"), this);
    cmdConnect->setObjectName(QStringLiteral("cmdConnect"));
    cmdConnect->setDefault(true);
    cmdConnect->setEnabled(false);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* fields = new QGridLayout;
    fields->addWidget(addressLabel, 0, 0);
    fields->addWidget(textAddress, 0, 1);
    fields->addWidget(hint, 1, 1);
    auto* status = new QHBoxLayout;
    status->addWidget(progressConnect);
    status->addWidget(labelStatus, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdConnect);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addLayout(fields);
    layout->addLayout(status);
    layout->addLayout(buttons);
    // The dialog follows its layout's size hint, so it grows by itself when the hidden status row
    // appears.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(textAddress, &QLineEdit::textChanged, this, [this](const QString& text) {
        // The mount check keeps the button off while connecting, whatever the text becomes.
        cmdConnect->setEnabled(!mount_ && IsServerAddress(text));
    });
    connect(cmdConnect, &QPushButton::clicked, this, &NetworkConnectDialog::cmdConnect_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &NetworkConnectDialog::reject);
}

NetworkConnectDialog::~NetworkConnectDialog() {
    // The prompts are children that QWidget's destructor would delete only after this class's
    // members are gone, so they are disconnected and closed while login_ and question_ still
    // exist.
    ClosePrompts();
}

NetworkLoginDialog* NetworkConnectDialog::loginPrompt() const {
    return login_;
}

NetworkQuestionDialog* NetworkConnectDialog::questionPrompt() const {
    return question_;
}

void NetworkConnectDialog::cmdConnect_Click() {
    const QString address = textAddress->text().trimmed();
    // Checked again here because this method is public and can be called without the button; a
    // second call must not replace a running mount.
    if (mount_ || finished_ || !IsServerAddress(address)) {
        return;
    }
    ShowConnecting(kConnecting);
    mount_ = network_.startMount(address, *this);
}

// QDialog routes Esc and the close box here as well. Without a mount the dialog closes at once;
// with one, the first call cancels it and later calls do nothing.
void NetworkConnectDialog::reject() {
    if (finished_) {
        return;
    }
    if (!mount_) {
        QDialog::reject();
        return;
    }
    if (!cancelling_) {
        // Set before the mount is told, so that a prompt's handler running from now on sends no
        // answer.
        cancelling_ = true;
        ClosePrompts();
        ShowConnecting(kCancelling);
        cmdCancel->setEnabled(false);
        mount_->cancel();
    }
}

void NetworkConnectDialog::loginRequested(const NetworkLoginRequest& request) {
    ClosePrompts();
    login_ = new NetworkLoginDialog(request, this);
    connect(login_, &QDialog::finished, this, [this](int result) {
        // The member is cleared first, so that the reject() below, which calls ClosePrompts, does
        // not close this prompt a second time.
        NetworkLoginDialog* prompt = login_;
        login_ = nullptr;
        if (prompt == nullptr) {
            return;
        }
        // Deletion waits for the event loop because the prompt is still emitting its signal; until
        // then its boxes can be read below.
        prompt->deleteLater();
        if (!mount_ || cancelling_) {
            return;
        }
        if (result == QDialog::Accepted) {
            // The login is read before the password box is emptied; the other order would send an
            // empty password.
            mount_->answerLogin(prompt->login());
            prompt->forgetPassword();
        } else {
            // Dismissing the login gives up the whole mount, not just this request.
            reject();
        }
    });
    // open() returns at once, so the mount's call is not held up while the user types.
    login_->open();
}

void NetworkConnectDialog::questionAsked(const QString& message, const QStringList& choices) {
    ClosePrompts();
    question_ = new NetworkQuestionDialog(message, choices, this);
    connect(question_, &QDialog::finished, this, [this] {
        NetworkQuestionDialog* prompt = question_;
        question_ = nullptr;
        if (prompt == nullptr) {
            return;
        }
        prompt->deleteLater();
        if (!mount_ || cancelling_) {
            return;
        }
        // The index decides, not the dialog's result: 0 is the first reply, and -1, left by Esc or
        // the close box, cancels the mount.
        if (prompt->chosen() >= 0) {
            mount_->answerQuestion(prompt->chosen());
        } else {
            reject();
        }
    });
    question_->open();
}

void NetworkConnectDialog::requestWithdrawn() {
    ClosePrompts();
}

void NetworkConnectDialog::mountFinished(bool mounted) {
    // The mount stays until the dialog goes: it is still reporting here.
    finished_ = true;
    ClosePrompts();
    // Only the mount's own result counts: a share that got mounted despite a cancel still makes
    // Connect return true.
    done(mounted ? QDialog::Accepted : QDialog::Rejected);
}

// Nothing enables the fields again, as an attempt ends with the dialog closing, whether it
// succeeded or not.
void NetworkConnectDialog::ShowConnecting(const QString& status) {
    textAddress->setEnabled(false);
    cmdConnect->setEnabled(false);
    labelStatus->setText(status);
    labelStatus->show();
    progressConnect->show();
}

void NetworkConnectDialog::ClosePrompts() {
    // Closed unanswered: their answers must not reach the mount.
    for (QDialog* prompt :
         {static_cast<QDialog*>(login_.data()), static_cast<QDialog*>(question_.data())}) {
        if (prompt != nullptr) {
            // Disconnected before close(), which emits finished: the handler would otherwise take
            // it for the user's refusal and cancel the mount.
            prompt->disconnect(this);
            prompt->close();
            prompt->deleteLater();
        }
    }
    // The prompt still exists here, since deleteLater only schedules its deletion, so its password
    // can be wiped now.
    if (login_) {
        login_->forgetPassword();
    }
    login_ = nullptr;
    question_ = nullptr;
}

}  // namespace tovix
