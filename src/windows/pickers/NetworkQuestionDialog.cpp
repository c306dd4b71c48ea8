/*
 * Shows a server's question with one button for each reply, in the order given. A click stores the
 * button's index and accepts the dialog; closing it any other way leaves the index at -1, which
 * the caller reads through chosen().
 */
#include "windows/pickers/NetworkQuestionDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tovix {

NetworkQuestionDialog::NetworkQuestionDialog(const QString& message, const QStringList& choices,
                                             QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("NetworkQuestionDialog"));
    setWindowTitle(QStringLiteral("ネットワークドライブの接続"));

    labelMessage = new QLabel(message, this);
    labelMessage->setObjectName(QStringLiteral("labelMessage"));
    // Keeps Qt from reading tags in the server's text as rich text.
    labelMessage->setTextFormat(Qt::PlainText);
    labelMessage->setWordWrap(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (int i = 0; i < choices.size(); ++i) {
        // Plain text: a "&" in the server's words is no accelerator.
        QString caption = choices[i];
        // "R&D" becomes "R&&D", which the button shows as "R&D".
        caption.replace(QStringLiteral("&"), QStringLiteral("&&"));
        auto* button = new QPushButton(caption, this);
        // Otherwise Enter could press a reply the user did not pick on purpose.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, i] {
            // Stored before accept(), because handlers of finished read the index during that
            // call.
            chosen_ = i;
            accept();
        });
        buttons->addWidget(button);
        cmdChoices.push_back(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(labelMessage);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace tovix
