// Where launched programs start and what they are told of their start:
// in the home folder (or a desktop entry's Path=) whatever folder the
// launcher is in, and, for a desktop entry that asks for startup
// notification, with a startup id whose start the desktop hears of.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <cstring>
#include <memory>

#include "LaunchTestSupport.h"
#include "WaitUntil.h"
#include "platform/linux/DetachedStart.h"
#include "platform/linux/LinuxFileManager.h"
#include "platform/linux/LinuxLauncher.h"
#include "platform/linux/X11Connection.h"

namespace tovix {
namespace {

using test::expectRecord;
using test::makeFolder;
using test::recorderProgram;
using test::waitForRecord;

// ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper: the
// caller runs on, with the failure already recorded for the test.
void writeFile(const QString& path, const QByteArray& contents) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(contents);
}

// The startup messages every client of the display hears: the client
// messages to the root window, put together.
class StartupMessages {
  public:
    // The event selection has to reach the server before a launch sends its messages, because the
    // server does not replay events to a client that selects them later. A test therefore creates
    // this object before it opens the entry.
    StartupMessages() : c_(xcb_connect(nullptr, nullptr)) {
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &mask);
        begin_ = atom("_NET_STARTUP_INFO_BEGIN");
        more_ = atom("_NET_STARTUP_INFO");
        xcb_flush(c_);
    }
    ~StartupMessages() { xcb_disconnect(c_); }

    // The complete messages so far.
    QList<QByteArray> read() {
        // Polling never blocks, so one call may stop in the middle of a message. partial_ keeps
        // the pieces until a later call sees the rest.
        while (xcb_generic_event_t* event = xcb_poll_for_event(c_)) {
            // The top bit marks events that another client sent. A sent client message arrives as
            // 161 (0x80 | 33), and only the masked value equals XCB_CLIENT_MESSAGE (33).
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
                if (message->type == begin_) {
                    partial_.clear();
                }
                if (message->type == begin_ || message->type == more_) {
                    const char* bytes = reinterpret_cast<const char*>(message->data.data8);
                    // A full piece has no terminating zero, hence the bound of 20. A text of 45
                    // bytes comes as 20, 20 and 5, and the short piece ends it; one of 40 bytes
                    // needs a third piece of length 0.
                    const std::size_t length = strnlen(bytes, 20);
                    partial_.append(bytes, static_cast<qsizetype>(length));
                    if (length < 20) {
                        complete_.append(partial_);
                        partial_.clear();
                    }
                }
            }
            std::free(event);
        }
        // The list only grows and is returned whole, so a caller can poll until it is non-empty
        // and then call again without losing the first message.
        return complete_;
    }

  private:
    // The 0 (only_if_exists) makes the server create the atom if no client has used the name yet,
    // so the ids are valid before the launcher sends anything.
    xcb_atom_t atom(const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            c_, xcb_intern_atom(c_, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
            nullptr);
        const xcb_atom_t found = reply->atom;
        std::free(reply);
        return found;
    }

    xcb_connection_t* c_;
    xcb_window_t root_ = 0;
    xcb_atom_t begin_ = 0;
    xcb_atom_t more_ = 0;
    QByteArray partial_;
    QList<QByteArray> complete_;
};

class LaunchFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Launched recorders inherit this variable. The tests then read the working folder as the
        // record's first item and the startup id as its second.
        qputenv("TOVIX_RECORD_CONTEXT", "1");
        // The launcher stands in a folder of its own, as after a folder
        // command.
        elsewhere_ = makeFolder(
            QStringLiteral("elsewhere-") +
            QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // The current folder belongs to the whole process, so it is saved before the change and
        // put back in TearDown for the tests that follow.
        previous_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(elsewhere_));
    }
    void TearDown() override {
        QDir::setCurrent(previous_);
        qunsetenv("TOVIX_RECORD_CONTEXT");
    }
    // The extra text goes in verbatim after the Exec= line, so each key passed in brings its own
    // newline. The name also becomes part of Name=, which the notification test looks for.
    QString entry(const QString& name, const QString& extra) {
        const QString path = makeFolder(QStringLiteral("entries")) + u'/' + name;
        writeFile(path, ("[Desktop Entry]\nType=Application\nName=Recorder " + name +
                         "\nIcon=utilities-terminal\nExec=" +
                         test::execArgument(recorderProgram()) + "\n" + extra)
                            .toUtf8());
        return path;
    }

    X11Connection x11_;
    // A connection made from a name that was never connected is a disconnected one, so the file
    // manager has no bus here. It and x11_ stand before launcher_, which is built from them and
    // destroyed first.
    LinuxFileManager fileManager_{QDBusConnection(QStringLiteral("tovix-no-bus"))};
    LinuxLauncher launcher_{fileManager_, &x11_};
    QString elsewhere_;
    QString previous_;
};

TEST_F(LaunchFolderTest, ProgramsStartInTheHomeFolderNotTheLaunchers) {
    const QString home = QDir::homePath();
    // If both were the same folder, the checks below would pass wherever the program started.
    // Canonical paths keep a symbolic link from making one folder look like two.
    ASSERT_NE(QFileInfo(home).canonicalFilePath(), QFileInfo(elsewhere_).canonicalFilePath());
    EXPECT_EQ(LaunchFolder(), home);
    struct Case {
        const char* name;
        std::function<bool()> start;
    };
    const Case cases[] = {
        {"a program",
         [&] { return launcher_.startProgram(recorderProgram(), {}, ShowState::Normal); }},
        {"a program opened",
         [&] { return launcher_.open(recorderProgram(), QString(), ShowState::Normal); }},
        {"a desktop entry without Path=",
         [&] {
             return launcher_.open(entry(QStringLiteral("plain.desktop"), {}), {},
                                   ShowState::Normal);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This must come before the start, since the recorder learns its file from the environment
        // it inherits. Each case gets its own file, for example "a-program-opened", so an earlier
        // record cannot satisfy a later wait.
        const QString record = expectRecord(QString::fromLatin1(c.name).replace(u' ', u'-'));
        ASSERT_TRUE(c.start());
        const std::optional<QStringList> context = waitForRecord(record);
        ASSERT_TRUE(context);
        ASSERT_GE(context->size(), 1);
        EXPECT_EQ(QFileInfo(context->at(0)).canonicalFilePath(),
                  QFileInfo(home).canonicalFilePath());
    }
    // The launcher itself stays where it was.
    EXPECT_EQ(QFileInfo(QDir::currentPath()).canonicalFilePath(),
              QFileInfo(elsewhere_).canonicalFilePath());
}

TEST_F(LaunchFolderTest, ADesktopEntryStartsInItsPath) {
    // The blanks and the apostrophe check that the Path= value is used as it stands, without
    // quoting.
    const QString own = makeFolder(QStringLiteral("entry's own folder"));
    const QString record = expectRecord(QStringLiteral("own-folder"));
    ASSERT_TRUE(
        launcher_.open(entry(QStringLiteral("path.desktop"), QStringLiteral("Path=") + own + u'\n'),
                       {}, ShowState::Normal));
    const std::optional<QStringList> context = waitForRecord(record);
    ASSERT_TRUE(context);
    EXPECT_EQ(QFileInfo(context->at(0)).canonicalFilePath(), QFileInfo(own).canonicalFilePath());
}

TEST_F(LaunchFolderTest, StartupNotificationWhereTheEntryAsksForIt) {
    ASSERT_TRUE(x11_.connected());
    StartupMessages messages;
    const QString record = expectRecord(QStringLiteral("notified"));
    ASSERT_TRUE(launcher_.open(
        entry(QStringLiteral("notify.desktop"), QStringLiteral("StartupNotify=true\n")), {},
        ShowState::Normal));
    const std::optional<QStringList> context = waitForRecord(record);
    ASSERT_TRUE(context);
    // Both items must be there before at(1) is read; the entry without notification also yields
    // two, the second empty.
    ASSERT_EQ(context->size(), 2);
    const QString id = context->at(1);
    EXPECT_TRUE(id.startsWith(QStringLiteral("tovixlanch-"))) << id.toStdString();
    EXPECT_TRUE(id.contains(QStringLiteral("_TIME"))) << id.toStdString();
    // The desktop heard of the start, under the same id.
    ASSERT_TRUE(WaitUntil([&] { return !messages.read().isEmpty(); }));
    const QByteArray message = messages.read().front();
    EXPECT_TRUE(message.startsWith("new: ID=\"" + id.toUtf8() + '"')) << message.constData();
    EXPECT_TRUE(message.contains("NAME=\"Recorder\\ notify.desktop\"")) << message.constData();
    EXPECT_TRUE(message.contains("ICON=\"utilities-terminal\"")) << message.constData();

    // An entry that does not ask gets no id.
    const QString plain = expectRecord(QStringLiteral("not-notified"));
    ASSERT_TRUE(launcher_.open(entry(QStringLiteral("quiet.desktop"), {}), {}, ShowState::Normal));
    const std::optional<QStringList> quiet = waitForRecord(plain);
    ASSERT_TRUE(quiet);
    ASSERT_EQ(quiet->size(), 2);
    // QString compares null and empty as equal, so this holds for an empty item in the record.
    EXPECT_EQ(quiet->at(1), QString());
}

}  // namespace
}  // namespace tovix
