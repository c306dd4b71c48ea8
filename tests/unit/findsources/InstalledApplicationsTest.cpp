// The installed applications as GIO lists them and GLib's key-file parser
// reads them, over the test's own applications folder: the Japanese names
// and keywords, what a menu leaves out, names that are not text, and the
// watch of the folders.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "WaitUntil.h"
#include "platform/linux/LinuxDesktopEntries.h"

namespace tovix {
namespace {

// The shared test data, with the test's own XDG_DATA_HOME before it; set
// before GIO first reads its folders.
class InstalledApplications : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        qputenv("XDG_DATA_DIRS", QByteArray(TOVIX_FIND_DATA));
        qputenv("XDG_CURRENT_DESKTOP", "TovixDesk");
        // GIO shows only entries whose program it finds.
        qputenv("PATH", QByteArray(TOVIX_FIND_DATA "/bin:") + qgetenv("PATH"));
    }

    static QString UserFolder() {
        return QDir(qEnvironmentVariable("XDG_DATA_HOME")).filePath(QStringLiteral("applications"));
    }
    // Written under exactly these bytes, whether they are text or not.
    static void Write(const QByteArray& nativePath, const QByteArray& text) {
        const int descriptor =
            ::open(nativePath.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ASSERT_GE(descriptor, 0) << nativePath.constData();
        ASSERT_EQ(::write(descriptor, text.constData(), static_cast<std::size_t>(text.size())),
                  text.size());
        ::close(descriptor);
    }
    static const DesktopApplication* Named(const std::vector<DesktopApplication>& all,
                                           const QString& name) {
        const auto found = std::find_if(
            all.begin(), all.end(), [&](const DesktopApplication& a) { return a.name == name; });
        return found == all.end() ? nullptr : &*found;
    }

    LinuxDesktopEntries entries;
};

TEST_F(InstalledApplications, TheNamesAndKeywordsInJapaneseAndPlain) {
    const std::vector<DesktopApplication> all = entries.InstalledApplications();
    const DesktopApplication* editor = Named(all, QStringLiteral("Text Editor"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->nameJa, QStringLiteral("テキストエディター"));
    EXPECT_EQ(editor->shownName(), QStringLiteral("テキストエディター"));
    EXPECT_EQ(editor->genericName, QStringLiteral("Text Editor"));
    EXPECT_EQ(editor->keywords, (QStringList{"Text", "Editor", "Plaintext", "Write"}));
    EXPECT_EQ(editor->keywordsJa, (QStringList{"テキスト", "エディター", "メモ帳"}));
    EXPECT_EQ(editor->program, QStringLiteral("example-text-editor"));
    EXPECT_EQ(editor->programPath, QStringLiteral(TOVIX_FIND_DATA "/bin/example-text-editor"));
    EXPECT_EQ(editor->icon, QStringLiteral("example-text-editor"));
    EXPECT_EQ(editor->desktopFile,
              QDir(QStringLiteral(TOVIX_FIND_DATA))
                  .filePath(QStringLiteral("applications/org.example.TextEditor.desktop")));

    // The programs they run show their icons; a link leads to its target.
    EXPECT_EQ(entries.IconOfProgram(editor->programPath), QStringLiteral("example-text-editor"));
    EXPECT_EQ(entries.IconOfProgram(QStringLiteral(TOVIX_FIND_DATA "/bin/example-calc")),
              QStringLiteral("example-calc"));
    EXPECT_FALSE(
        entries.IconOfProgram(QStringLiteral(TOVIX_FIND_DATA "/bin/example-program")).isEmpty());
    EXPECT_EQ(entries.IconOfProgram(QStringLiteral("/usr/bin/nothing-runs-this")), QString());
    const std::uint64_t listing = entries.ListingGeneration();
    entries.InstalledApplications();
    EXPECT_EQ(entries.ListingGeneration(), listing + 1);

    const DesktopApplication* calc = Named(all, QStringLiteral("LibreOffice Calc"));
    ASSERT_NE(calc, nullptr);
    EXPECT_EQ(calc->nameJa, QString());
    EXPECT_EQ(calc->shownName(), QStringLiteral("LibreOffice Calc"));
    EXPECT_EQ(calc->genericNameJa, QStringLiteral("表計算"));
}

TEST_F(InstalledApplications, WhatAMenuLeavesOut) {
    const std::vector<DesktopApplication> all = entries.InstalledApplications();
    EXPECT_EQ(all.size(), 35u);
    for (const char* left : {"Hidden Helper", "Deleted Thing", "Kde Only Tool", "Not On Tovix Desk",
                             "Missing Program", "A Link"}) {
        SCOPED_TRACE(left);
        EXPECT_EQ(Named(all, QString::fromLatin1(left)), nullptr);
    }
    // Read one by one, an entry not shown is read all the same; a link is no
    // application.
    const QString data = QStringLiteral(TOVIX_FIND_DATA "/applications/");
    const std::optional<DesktopApplication> helper =
        entries.ReadApplication(data + QStringLiteral("org.example.NoDisplay.desktop"));
    ASSERT_TRUE(helper);
    EXPECT_EQ(helper->shownName(), QStringLiteral("隠れた助手"));
    EXPECT_FALSE(entries.ReadApplication(data + QStringLiteral("org.example.Link.desktop")));
    EXPECT_FALSE(entries.ReadApplication(data + QStringLiteral("missing.desktop")));
    EXPECT_FALSE(entries.ReadApplication(data));
}

TEST_F(InstalledApplications, AProgramOnPathIsFoundAndANameThatIsNotTextIsLeftOut) {
    ASSERT_TRUE(QDir().mkpath(UserFolder()));
    const QByteArray folder = QFile::encodeName(UserFolder());
    // Entry ids that GIO lists; one of them is not valid text.
    Write(folder + "/good-sh.desktop",
          "[Desktop Entry]\nType=Application\nName=Shell Here\nExec=sh -c true\n");
    Write(folder + "/bad-\xff.desktop",
          "[Desktop Entry]\nType=Application\nName=Bad Bytes\nExec=sh\n");
    // A user's entry hides the shared one of the same id.
    Write(folder + "/org.example.Maps.desktop",
          "[Desktop Entry]\nType=Application\nName=My Maps\nExec=example-maps\n");
    ASSERT_TRUE(WaitUntil([&] {
        const std::vector<DesktopApplication> all = entries.InstalledApplications();
        return Named(all, QStringLiteral("Shell Here")) && Named(all, QStringLiteral("My Maps"));
    }));
    const std::vector<DesktopApplication> all = entries.InstalledApplications();
    EXPECT_EQ(Named(all, QStringLiteral("Bad Bytes")), nullptr);
    EXPECT_EQ(Named(all, QStringLiteral("Maps")), nullptr);
    const DesktopApplication* shell = Named(all, QStringLiteral("Shell Here"));
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->program, QStringLiteral("sh"));
    EXPECT_TRUE(QFileInfo(shell->programPath).isAbsolute());
    EXPECT_EQ(QFileInfo(shell->programPath).fileName(), QStringLiteral("sh"));
    QFile::remove(UserFolder() + QStringLiteral("/good-sh.desktop"));
    QFile::remove(UserFolder() + QStringLiteral("/org.example.Maps.desktop"));
    ::unlink((folder + "/bad-\xff.desktop").constData());
}

TEST_F(InstalledApplications, AChangeInAnApplicationsFolderIsHeard) {
    // The watch first, then a listing: GIO watches the folders it has read,
    // and a change it hears (here, possibly the files an earlier test
    // removed) drops those watches until the next listing, telling only
    // the watchers there are at that moment.
    int changes = 0;
    entries.WatchInstalledApplications([&] { ++changes; });
    entries.InstalledApplications();
    ASSERT_TRUE(QDir().mkpath(UserFolder()));
    Write(QFile::encodeName(UserFolder()) + "/new-one.desktop",
          "[Desktop Entry]\nType=Application\nName=New One\nExec=example-files\n");
    EXPECT_TRUE(WaitUntil([&] { return changes > 0; }));
    EXPECT_TRUE(WaitUntil([&] {
        return Named(entries.InstalledApplications(), QStringLiteral("New One")) != nullptr;
    }));
    entries.WatchInstalledApplications({});
    QFile::remove(UserFolder() + QStringLiteral("/new-one.desktop"));
}

}  // namespace
}  // namespace tovix
