// A real network mount through GVfs on the test desktop. The test brings up
// what a desktop session has: a session bus of its own (GVfs's daemons
// start on it), and an FTP server on the loopback address with a free port.
// Then the file picker's network button connects through the real dialog,
// the share appears in the drive list and is browsed; a wrong password and
// Cancel end with the message and leave nothing mounted.
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>

#include "FakeMessageBoxes.h"
#include "FakePlatform.h"
#include "PickerSteps.h"
#include "PrivateSessionBus.h"
#include "RunTool.h"
#include "WaitUntil.h"
#include "WhenShown.h"
#include "platform/linux/GioNetwork.h"
#include "platform/linux/LinuxDrives.h"
#include "platform/linux/LinuxFileSystem.h"
#include "windows/pickers/DriveList.h"
#include "windows/pickers/FOpenForm.h"
#include "windows/pickers/FileList.h"
#include "windows/pickers/FolderList.h"
#include "windows/pickers/NetworkConnectDialog.h"
#include "windows/pickers/NetworkLoginDialog.h"

namespace tovix {
namespace {

// Before main(): the mounts of this test stay its own. As root it moves into
// a mount namespace of its own, so the GVfs folder it mounts is seen neither
// by the tests running beside it nor by the harness that removes its
// folders afterwards, and goes away with it. Elsewhere it runs as it is.
const bool kPrivateMounts = [] {
    return ::unshare(CLONE_NEWNS) == 0 &&
           ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}();

const QString kUser = QStringLiteral("alice");
const QString kPassword = QStringLiteral("secret-42");
const QString kNetworkUnavailable = QStringLiteral("ネットワークドライブが利用できません。");

void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Whether a FUSE file system of GVfs is mounted at the folder.
bool gvfsFuseMountedAt(const QString& folder) {
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    if (!table.open(QIODevice::ReadOnly)) {
        return false;
    }
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        const qsizetype dash = fields.indexOf("-");
        if (fields.size() > 4 && dash > 0 && dash + 1 < fields.size() &&
            QFile::decodeName(fields[4]) == folder && fields[dash + 1] == "fuse.gvfsd-fuse") {
            return true;
        }
    }
    return false;
}

// Whether GVfs holds a mount for the address, as its daemon says now: asked
// by a fresh "gio mount -l", since a process that has used a mount keeps
// knowing it for a while after it has gone.
bool gvfsHasMountFor(const QString& address) {
    QProcess gio;
    gio.start(QStringLiteral("gio"), {QStringLiteral("mount"), QStringLiteral("-l")});
    if (!gio.waitForFinished(10000)) {
        ADD_FAILURE() << "gio mount -l did not answer";
        return false;
    }
    return QString::fromUtf8(gio.readAllStandardOutput()).contains(QStringLiteral("-> ") + address);
}

// Children of the test that must not outlive it.
void endWithTheTest(QProcess& process) {
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

// The session GVfs needs and the server: one for the whole program.
struct GvfsSession {
    test::PrivateSessionBus bus;
    QTemporaryDir serverFolders;
    QString root;
    QString publicRoot;
    QProcess server;
    QString port;
    QString fuseRoot = qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/gvfs");
    GDBusConnection* connection = nullptr;

    // Empty when it came up; what went wrong otherwise.
    QString problem;

    GvfsSession() {
        if (!bus.started()) {
            problem = QStringLiteral("dbus-daemon did not start");
            return;
        }
        // GIO reads the address once, when it first reaches the bus. When the
        // bus goes at the end, the test must not end with it.
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());
        connection = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
        if (connection == nullptr) {
            problem = QStringLiteral("no connection to the session bus");
            return;
        }
        g_dbus_connection_set_exit_on_close(connection, FALSE);

        root = QFileInfo(serverFolders.path()).canonicalFilePath() + QStringLiteral("/share");
        publicRoot =
            QFileInfo(serverFolders.path()).canonicalFilePath() + QStringLiteral("/public");
        QDir().mkpath(root + QStringLiteral("/sub"));
        QDir().mkpath(publicRoot);
        writeFile(root + QStringLiteral("/a.txt"), "hello\n");
        writeFile(root + QStringLiteral("/.hidden"), "x");
        writeFile(root + QStringLiteral("/sub/inner.txt"), QByteArray(102401, 'x'));
        writeFile(publicRoot + QStringLiteral("/welcome.txt"), "anonymous\n");

        const QString python =
            QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
        endWithTheTest(server);
        server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server.start(python,
                     {QStringLiteral(TOVIX_FTP_SERVER), root, publicRoot, kUser, kPassword});
        if (!server.waitForStarted() ||
            !QTest::qWaitFor(
                [this] { return server.canReadLine() || server.state() != QProcess::Running; },
                15000)) {
            problem = QStringLiteral("the FTP server did not start");
            return;
        }
        port = QString::fromUtf8(server.readLine()).trimmed();
        if (port.toInt() <= 0) {
            problem = QStringLiteral("the FTP server gave no port");
            return;
        }
        // GVfs's daemons start on the bus when GIO first asks for them; the
        // FUSE folder they keep is where the shares appear.
        if (!GioNetwork().available()) {
            problem = QStringLiteral("GVfs is not available on the session bus");
            return;
        }
        if (!WaitUntil([this] { return gvfsFuseMountedAt(fuseRoot); })) {
            problem = QStringLiteral("GVfs's FUSE folder did not appear at ") + fuseRoot;
        }
    }

    ~GvfsSession() {
        unmountAll();
        server.closeWriteChannel();
        server.terminate();
        server.waitForFinished();
        if (connection != nullptr) {
            g_object_unref(connection);
        }
        // The bus goes last; GVfs's daemons end with it.
    }

    QString address() const { return QStringLiteral("ftp://127.0.0.1:") + port + u'/'; }
    // The folder GVfs shows the share in.
    QString shareFolder() const {
        return fuseRoot + QStringLiteral("/ftp:host=127.0.0.1,port=") + port;
    }
    void unmountAll() const {
        if (!port.isEmpty() && gvfsHasMountFor(address())) {
            RunTool(QStringLiteral("gio"),
                    {QStringLiteral("mount"), QStringLiteral("-u"), address()});
            WaitUntil([this] { return !gvfsHasMountFor(address()); });
        }
    }
};

GvfsSession* session = nullptr;

class NetworkMount : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { session = new GvfsSession; }
    static void TearDownTestSuite() {
        const QString fuseRoot = session->fuseRoot;
        delete session;
        session = nullptr;
        // Nothing of GVfs stays behind the test: with the bus gone its
        // daemons leave, and their FUSE folder with them.
        EXPECT_TRUE(WaitUntil([&] { return !gvfsFuseMountedAt(fuseRoot); }));
    }

    void SetUp() override {
        ASSERT_TRUE(session->problem.isEmpty()) << session->problem.toStdString();
        session->unmountAll();
    }
    void TearDown() override { session->unmountAll(); }

    LinuxFileSystem files;
    LinuxDrives drives;
    GioNetwork network;
    FakePlatform fake;
    FakeMessageBoxes messages;
    Platform platform{files,         fake.folders,     fake.desktop,     fake.hotKeys,
                      fake.clock,    fake.memory,      fake.cursor,      fake.beeper,
                      fake.launcher, fake.fileManager, drives,           network,
                      fake.session,  fake.probe,       fake.formWindows, fake.desktopEntries,
                      fake.monitors, fake.pointerZones};

    QPointer<FOpenForm> load() { return LoadPicker<FOpenForm>(platform, messages); }
    // Connecting takes longer than a click.
    std::optional<QString> run(FOpenForm* form, const std::function<void()>& steps) {
        return RunPicker(form, steps, {}, 60000);
    }

    // What the connect dialog did, seen from inside it.
    struct Connection {
        bool loginAsked = false;
        bool askedAgain = false;
    };

    // Clicks the network button and, in the dialog, connects to the server
    // with the login (nothing: Cancel at the login prompt).
    Connection connect(FOpenForm& form, const std::optional<NetworkLogin>& login) {
        Connection seen;
        WhenShown<NetworkConnectDialog>([&seen, &login](NetworkConnectDialog& dialog) {
            dialog.textAddress->setText(session->address());
            dialog.cmdConnect->click();
            if (!WaitUntil([&] { return dialog.loginPrompt() != nullptr || !dialog.isVisible(); },
                           30000) ||
                dialog.loginPrompt() == nullptr) {
                return;
            }
            seen.loginAsked = true;
            NetworkLoginDialog& prompt = *dialog.loginPrompt();
            if (!login) {
                prompt.cmdCancel->click();
                return;
            }
            if (login->anonymous) {
                EXPECT_TRUE(prompt.checkAnonymous->isVisible());
                prompt.checkAnonymous->setChecked(true);
            } else {
                prompt.textUser->setText(login->user);
                QTest::keyClicks(prompt.textPassword, login->password);
            }
            prompt.cmdOK->click();
            // A refused login must not be asked for again.
            WaitUntil(
                [&] {
                    seen.askedAgain = seen.askedAgain || dialog.loginPrompt() != nullptr;
                    return seen.askedAgain || !dialog.isVisible();
                },
                30000);
        });
        form.Command3->click();
        return seen;
    }

    static int driveItem(const DriveList& list, const QString& mountPath) {
        for (int i = 0; i < static_cast<int>(list.Items().size()); ++i) {
            if (list.Items()[static_cast<std::size_t>(i)].mountPath == mountPath) {
                return i;
            }
        }
        return -1;
    }
    static QStringList captionsOf(const QComboBox& list) {
        QStringList names;
        for (int i = 0; i < list.count(); ++i) {
            names << list.itemText(i);
        }
        return names;
    }
    static QStringList rows(const FileList& list) { return list.Names(); }
    void expectNetworkError() const {
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, kNetworkUnavailable);
        EXPECT_EQ(messages.shown[0].icon, MessageIcon::Exclamation);
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("ネットワークエラー"));
    }
    void expectNothingMounted() const {
        EXPECT_FALSE(gvfsHasMountFor(session->address()));
        EXPECT_FALSE(QFileInfo::exists(session->shareFolder()));
        EXPECT_EQ(QDir(session->fuseRoot).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList());
    }
};

TEST_F(NetworkMount, TheDialogMountsTheShareWhichTheDriveListShowsAndThePickerBrowses) {
    if (!kPrivateMounts) {
        std::fprintf(stderr,
                     "note: no mount namespace of its own; its GVfs folder is seen machine-wide\n");
    }
    QPointer<FOpenForm> form = load();
    ASSERT_FALSE(form->Command3->isHidden()) << "GVfs is there: the network button shows";
    const QString share = session->shareFolder();
    ASSERT_EQ(driveItem(*form->Drive1, share), -1);

    const std::optional<QString> answer = run(form, [&] {
        const Connection seen = connect(*form, NetworkLogin{false, kUser, kPassword, {}});
        EXPECT_TRUE(seen.loginAsked);
        EXPECT_FALSE(seen.askedAgain);
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_TRUE(gvfsHasMountFor(session->address()));

        // The share is a drive of its own now, captioned like the menu's.
        const int item = driveItem(*form->Drive1, share);
        ASSERT_GE(item, 0) << captionsOf(*form->Drive1).join(" | ").toStdString() << " / "
                           << QDir(session->fuseRoot)
                                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
                                  .join(" ")
                                  .toStdString();
        EXPECT_EQ(form->Drive1->itemText(item), share + QStringLiteral(" Network Drive"));
        form->Drive1->setCurrentIndex(item);
        Q_EMIT form->Drive1->activated(item);
        EXPECT_EQ(form->Dir1->Path(), share);
        EXPECT_EQ(rows(*form->File1), QStringList{"a.txt"});
        ASSERT_NE(form->Dir1->RowOf(share + QStringLiteral("/sub")), nullptr);
        Q_EMIT form->Dir1->itemDoubleClicked(form->Dir1->RowOf(share + QStringLiteral("/sub")), 0);
        EXPECT_EQ(rows(*form->File1), QStringList{"inner.txt"});
        form->File1->setCurrentIndex(form->File1->model()->index(0, 0));
        EXPECT_EQ(form->Label1->text(), QStringLiteral("SIZE :100Kb"));
        form->Command1->click();
    });
    EXPECT_EQ(answer, share + QStringLiteral("/sub/inner.txt"));
    EXPECT_EQ(fake.beeper.beeps, 0);
}

TEST_F(NetworkMount, AnAnonymousLoginSeesThePublicFolder) {
    QPointer<FOpenForm> form = load();
    run(form, [&] {
        const Connection seen = connect(*form, NetworkLogin{true, {}, {}, {}});
        EXPECT_TRUE(seen.loginAsked);
        EXPECT_TRUE(messages.shown.empty());
        const int item = driveItem(*form->Drive1, session->shareFolder());
        ASSERT_GE(item, 0);
        form->Drive1->setCurrentIndex(item);
        Q_EMIT form->Drive1->activated(item);
        EXPECT_EQ(rows(*form->File1), QStringList{"welcome.txt"});
        form->Command2->click();
    });
}

TEST_F(NetworkMount, AWrongPasswordIsRefusedWithTheMessageAndNothingStaysMounted) {
    QPointer<FOpenForm> form = load();
    run(form, [&] {
        const Connection seen = connect(*form, NetworkLogin{false, kUser, "wrong", {}});
        EXPECT_TRUE(seen.loginAsked);
        EXPECT_FALSE(seen.askedAgain) << "the refused login was asked for again";
        expectNetworkError();
        EXPECT_EQ(driveItem(*form->Drive1, session->shareFolder()), -1);
        form->Command2->click();
    });
    expectNothingMounted();
}

TEST_F(NetworkMount, CancelShowsTheMessageAndMountsNothing) {
    struct Case {
        const char* name;
        std::function<void(FOpenForm&)> act;
    };
    const Case cases[] = {
        {"the dialog's Cancel",
         [](FOpenForm& form) {
             WhenShown<NetworkConnectDialog>(
                 [](NetworkConnectDialog& dialog) { dialog.cmdCancel->click(); });
             form.Command3->click();
         }},
        {"Cancel at the login prompt",
         [this](FOpenForm& form) { EXPECT_TRUE(connect(form, std::nullopt).loginAsked); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        QPointer<FOpenForm> form = load();
        run(form, [&] {
            c.act(*form);
            expectNetworkError();
            form->Command2->click();
        });
        expectNothingMounted();
    }
}

}  // namespace
}  // namespace tovix
