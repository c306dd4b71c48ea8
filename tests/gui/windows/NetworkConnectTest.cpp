// The network drive dialog on the offscreen platform, with the test playing
// the server through FakeNetwork: the address box, the connecting state and
// its Cancel, the login prompt, the server's questions, and what reaches
// the mount.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "FakeNetwork.h"
#include "WaitUntil.h"
#include "WhenShown.h"
#include "windows/pickers/NetworkConnectDialog.h"
#include "windows/pickers/NetworkLoginDialog.h"
#include "windows/pickers/NetworkQuestionDialog.h"

namespace tovix {
namespace {

// Plays whole connections through the blocking Connect call. Each test hands connect() a function
// that runs while the dialog is up; there it starts a mount, makes the fake server ask, finish or
// withdraw, and works the controls as a user would. What the mount received is copied into locals
// of the test and compared after Connect has returned, together with its answer. Every path
// through the steps has to bring the dialog to an end, or Connect does not come back until the
// time limit closes it.
struct NetworkConnect : ::testing::Test {
    FakeNetwork network;

    // Runs the dialog's entry point with the steps inside it; its answer.
    // A dialog the steps leave open is cancelled after a while, and the
    // test fails.
    bool connect(const std::function<void(NetworkConnectDialog&)>& steps) {
        // Set up before Connect is called, because Connect returns only when the dialog is
        // finished and the steps have to run in between.
        WhenShown<NetworkConnectDialog>([steps](NetworkConnectDialog& dialog) {
            // The dialog is the timer's context object, so destroying it drops the timer and the
            // captured reference is not used after its end. A test that finishes in time never
            // sees the failure.
            QTimer::singleShot(15000, &dialog, [&dialog] {
                ADD_FAILURE() << "the dialog stayed open";
                // A login prompt still open is rejected first, so that it is not left standing
                // over a dialog that is being cancelled.
                if (NetworkLoginDialog* login = dialog.loginPrompt()) {
                    login->reject();
                }
                dialog.cmdCancel->click();
            });
            steps(dialog);
        });
        return NetworkConnectDialog::Connect(network, nullptr);
    }

    // Types an address and starts connecting; the mount the test plays.
    FakeNetworkMount& start(NetworkConnectDialog& dialog,
                            const QString& address = QStringLiteral("smb://nas/photos")) {
        dialog.textAddress->setText(address);
        // click() does nothing on a disabled button, so the address has to be one the dialog
        // accepts; otherwise no new mount is requested.
        dialog.cmdConnect->click();
        // ASSERT_NE cannot be used here: it returns without a value, and this function has to
        // return a reference.
        EXPECT_NE(network.lastMount(), nullptr);
        return *network.lastMount();
    }

    // Waits until the prompt is on the screen and checks that it is the one the dialog itself
    // reports. The reference is good only while the prompt exists, so take what is needed from it
    // before answering.
    static NetworkLoginDialog& waitForLogin(NetworkConnectDialog& dialog) {
        EXPECT_TRUE(WaitUntil([&] { return ShownWindow<NetworkLoginDialog>() != nullptr; }));
        EXPECT_EQ(dialog.loginPrompt(), ShownWindow<NetworkLoginDialog>());
        return *ShownWindow<NetworkLoginDialog>();
    }
};

TEST_F(NetworkConnect, ConnectTakesOnlyTheServerAddressesItKnows) {
    const std::pair<const char*, bool> addresses[] = {
        {"", false},
        {"smb:", false},
        {"smb://", false},
        {"http://nas/", false},
        {"nas/photos", false},
        {"smb://nas/photos", true},
        {" sftp://me@host:2222/ ", true},
        {"ftp://127.0.0.1:2121/", true},
        {"dav://h/", true},
        {"davs://h/", true},
    };
    const bool connected = connect([&](NetworkConnectDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ネットワークドライブの接続"));
        EXPECT_TRUE(dialog.cmdConnect->isDefault());
        EXPECT_FALSE(dialog.progressConnect->isVisible());
        for (const auto& [text, valid] : addresses) {
            SCOPED_TRACE(text);
            dialog.textAddress->setText(QString::fromUtf8(text));
            EXPECT_EQ(dialog.cmdConnect->isEnabled(), valid);
        }
        // Enter with an address that is not one starts nothing.
        dialog.textAddress->setText(QStringLiteral("nas"));
        QTest::keyClick(dialog.textAddress, Qt::Key_Return);
        EXPECT_TRUE(network.mountRequests.empty());
        // With no connection running, Esc closes the dialog at once, which also ends connect().
        QTest::keyClick(dialog.textAddress, Qt::Key_Escape);
    });
    EXPECT_FALSE(connected);
    EXPECT_TRUE(network.mountRequests.empty());
}

TEST_F(NetworkConnect, ConnectingShowsItselfAndCancelGivesUpOnceTheMountHasEnded) {
    struct Case {
        const char* name;
        std::function<void(NetworkConnectDialog&)> cancel;
    };
    const Case cases[] = {
        {"the Cancel button", [](NetworkConnectDialog& d) { d.cmdCancel->click(); }},
        {"Esc", [](NetworkConnectDialog& d) { QTest::keyClick(d.cmdCancel, Qt::Key_Escape); }},
        {"the close box", [](NetworkConnectDialog& d) { d.close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The three cases share one fixture, so the requests of the previous case have to go
        // before the list is compared with a single entry.
        network.mountRequests.clear();
        // No count can be -1, so the check after the dialog fails if the steps never got this far.
        int cancels = -1;
        const bool connected = connect([&](NetworkConnectDialog& dialog) {
            FakeNetworkMount& mount = start(dialog, QStringLiteral("  smb://nas/photos "));
            // The blanks typed around the address are gone by the time it reaches the mount.
            EXPECT_EQ(network.mountRequests, std::vector<QString>{"smb://nas/photos"});
            EXPECT_TRUE(dialog.connecting());
            EXPECT_TRUE(dialog.progressConnect->isVisible());
            EXPECT_EQ(dialog.labelStatus->text(), QStringLiteral("接続しています…"));
            EXPECT_FALSE(dialog.textAddress->isEnabled());
            EXPECT_FALSE(dialog.cmdConnect->isEnabled());
            c.cancel(dialog);
            cancels = mount.cancels;
            // Still up until the mount says it has ended.
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(dialog.labelStatus->text(), QStringLiteral("接続を取り消しています…"));
            // Together with the count of 1 below: once a cancel is under way, the button cannot
            // ask for a second one.
            EXPECT_FALSE(dialog.cmdCancel->isEnabled());
        });
        EXPECT_FALSE(connected);
        EXPECT_EQ(cancels, 1);
    }
}

TEST_F(NetworkConnect, AMountThatGetsThroughDespiteACancelCountsAsConnected) {
    const bool connected = connect([&](NetworkConnectDialog& dialog) {
        FakeNetworkMount& mount = start(dialog);
        dialog.cmdCancel->click();
        // The dialog's answer follows the result the mount reports, not the click before it: the
        // drive is there, so Connect returns true.
        mount.finish(true);
    });
    EXPECT_TRUE(connected);
}

TEST_F(NetworkConnect, TheLoginPromptAsksForWhatTheServerNeeds) {
    struct Case {
        const char* name;
        NetworkLoginRequest request;
        std::function<void(NetworkLoginDialog&)> fill;
        bool userShown, passwordShown, domainShown, anonymousShown;
        NetworkLogin expected;
    };
    // Carries a suggested user and domain, so the cases can show both a suggestion that is
    // replaced and one that is left alone.
    NetworkLoginRequest everything;
    everything.message = QStringLiteral("Password required for share photos on nas");
    everything.user = QStringLiteral("guest");
    everything.domain = QStringLiteral("WORKGROUP");
    everything.needsUser = everything.needsPassword = everything.needsDomain = true;
    everything.anonymousAllowed = true;
    NetworkLoginRequest passwordOnly;
    passwordOnly.message = QStringLiteral("alice@host's password:");
    passwordOnly.needsPassword = true;
    const Case cases[] = {
        {"user, password and domain", everything,
         [](NetworkLoginDialog& d) {
             // Replaces the suggested "guest"; the domain is not touched and comes back as
             // "WORKGROUP". The password holds characters special to captions and markup, which
             // have to arrive unchanged.
             d.textUser->setText(QStringLiteral("alice"));
             QTest::keyClicks(d.textPassword, QStringLiteral("s3cret & <b>"));
         },
         true, true, true, true, NetworkLogin{false, "alice", "s3cret & <b>", "WORKGROUP"}},
        {"anonymously", everything,
         [](NetworkLoginDialog& d) {
             // Typed before the box is ticked, to show that an anonymous login sends neither this
             // password nor the suggested user and domain.
             QTest::keyClicks(d.textPassword, QStringLiteral("typed first"));
             d.checkAnonymous->setChecked(true);
             EXPECT_FALSE(d.textUser->isEnabled());
             EXPECT_FALSE(d.textPassword->isEnabled());
             EXPECT_FALSE(d.textDomain->isEnabled());
         },
         true, true, true, true, NetworkLogin{true, {}, {}, {}}},
        {"a password only", passwordOnly,
         [](NetworkLoginDialog& d) { QTest::keyClicks(d.textPassword, QStringLiteral("pw")); },
         false, true, false, false, NetworkLogin{false, {}, "pw", {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<NetworkLogin> logins;
        const bool connected = connect([&](NetworkConnectDialog& dialog) {
            FakeNetworkMount& mount = start(dialog);
            mount.requestLogin(c.request);
            NetworkLoginDialog& login = waitForLogin(dialog);
            EXPECT_EQ(login.labelMessage->text(), c.request.message);
            // The text comes from the server, so tags in it must appear as characters and not be
            // rendered.
            EXPECT_EQ(login.labelMessage->textFormat(), Qt::PlainText);
            EXPECT_EQ(login.textUser->isVisible(), c.userShown);
            EXPECT_EQ(login.textPassword->isVisible(), c.passwordShown);
            EXPECT_EQ(login.textDomain->isVisible(), c.domainShown);
            EXPECT_EQ(login.checkAnonymous->isVisible(), c.anonymousShown);
            // Holds for hidden boxes too: in the password-only case both texts are empty.
            EXPECT_EQ(login.textUser->text(), c.request.user);
            EXPECT_EQ(login.textDomain->text(), c.request.domain);
            // The password is never shown.
            EXPECT_EQ(login.textPassword->echoMode(), QLineEdit::Password);
            c.fill(login);
            login.cmdOK->click();
            EXPECT_TRUE(WaitUntil([&] { return ShownWindow<NetworkLoginDialog>() == nullptr; }));
            logins = mount.logins;
            mount.finish(true);
        });
        EXPECT_TRUE(connected);
        // Stops here on a wrong count, since the lines below read the first element.
        ASSERT_EQ(logins.size(), 1u);
        EXPECT_EQ(logins[0].anonymous, c.expected.anonymous);
        EXPECT_EQ(logins[0].user, c.expected.user);
        EXPECT_EQ(logins[0].password, c.expected.password);
        EXPECT_EQ(logins[0].domain, c.expected.domain);
    }
}

TEST_F(NetworkConnect, CancellingTheLoginGivesUpTheConnection) {
    int cancels = -1;
    // A start value other than the expected 0, so steps that never ran cannot pass for "no login
    // sent".
    std::size_t logins = 99;
    const bool connected = connect([&](NetworkConnectDialog& dialog) {
        FakeNetworkMount& mount = start(dialog);
        NetworkLoginRequest request;
        request.needsUser = request.needsPassword = true;
        mount.requestLogin(request);
        waitForLogin(dialog).cmdCancel->click();
        // Read straight after the click: rejecting the prompt cancels the mount without a further
        // step on the connecting dialog.
        cancels = mount.cancels;
        logins = mount.logins.size();
    });
    EXPECT_FALSE(connected);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(logins, 0u);
}

TEST_F(NetworkConnect, AWithdrawnRequestTakesItsPromptAwayUnanswered) {
    std::size_t logins = 99;
    const bool connected = connect([&](NetworkConnectDialog& dialog) {
        FakeNetworkMount& mount = start(dialog);
        NetworkLoginRequest request;
        request.needsPassword = true;
        mount.requestLogin(request);
        // Leaves text in the prompt, so that closing it could be mistaken for an answer; the count
        // of logins must stay 0.
        QTest::keyClicks(waitForLogin(dialog).textPassword, QStringLiteral("half typed"));
        mount.withdrawRequest();
        EXPECT_TRUE(WaitUntil([&] { return ShownWindow<NetworkLoginDialog>() == nullptr; }));
        EXPECT_EQ(dialog.loginPrompt(), nullptr);
        EXPECT_TRUE(dialog.isVisible());
        logins = mount.logins.size();
        // Withdrawing the request ends only the prompt. The connection is still running, so the
        // mount has to report its failure before Connect can return false.
        mount.finish(false);
    });
    EXPECT_FALSE(connected);
    EXPECT_EQ(logins, 0u);
}

TEST_F(NetworkConnect, TheServersQuestionsAreAnsweredWithTheChoiceMade) {
    const QStringList choices{QStringLiteral("Log In Anyway"), QStringLiteral("Cancel Login")};
    // The line break and the tags have to reach the label as they are.
    const QString message =
        QStringLiteral("The identity of the remote computer (127.0.0.1) is unknown.\n<b>key</b>");
    std::vector<int> answers;
    QStringList captions;
    QString shownMessage;
    const bool connected = connect([&](NetworkConnectDialog& dialog) {
        FakeNetworkMount& mount = start(dialog, QStringLiteral("sftp://127.0.0.1/"));
        mount.askQuestion(message, choices);
        // A failed ASSERT leaves only this lambda; the dialog then stays up until the time limit
        // in connect() cancels it.
        ASSERT_TRUE(WaitUntil([&] { return ShownWindow<NetworkQuestionDialog>() != nullptr; }));
        NetworkQuestionDialog& question = *ShownWindow<NetworkQuestionDialog>();
        shownMessage = question.labelMessage->text();
        EXPECT_EQ(question.labelMessage->textFormat(), Qt::PlainText);
        for (QPushButton* button : question.cmdChoices) {
            captions << button->text();
        }
        // The buttons stand in the order of the choices, and the mount is told the position, not
        // the caption: the first button, "Log In Anyway", gives 0.
        question.cmdChoices[0]->click();
        answers = mount.answers;
        mount.finish(true);
    });
    EXPECT_TRUE(connected);
    EXPECT_EQ(shownMessage, message);
    EXPECT_EQ(captions, choices);
    EXPECT_EQ(answers, std::vector<int>{0});
}

TEST_F(NetworkConnect, EscOnTheServersQuestionGivesUp) {
    int cancels = -1;
    const bool connected = connect([&](NetworkConnectDialog& dialog) {
        FakeNetworkMount& mount = start(dialog, QStringLiteral("sftp://127.0.0.1/"));
        mount.askQuestion(QStringLiteral("Trust it?"),
                          {QStringLiteral("Yes"), QStringLiteral("No")});
        ASSERT_TRUE(WaitUntil([&] { return ShownWindow<NetworkQuestionDialog>() != nullptr; }));
        QTest::keyClick(ShownWindow<NetworkQuestionDialog>(), Qt::Key_Escape);
        cancels = mount.cancels;
        // Esc is not turned into one of the choices, not even "No": the mount gets a cancel and no
        // answer.
        EXPECT_TRUE(mount.answers.empty());
    });
    EXPECT_FALSE(connected);
    EXPECT_EQ(cancels, 1);
}

}  // namespace
}  // namespace tovix
