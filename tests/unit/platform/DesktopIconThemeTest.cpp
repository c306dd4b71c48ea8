// Which icon theme the launcher adopts where Qt's platform theme names
// none: real theme folders and GTK settings files in a temporary folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/linux/DesktopIconTheme.h"

namespace tovix {
namespace {

// Tests the choice of an icon theme against real folders and settings files laid out under one
// temporary root. The fixture offers two icon folders as search paths, and its helpers install a
// theme by writing its index file or write a GTK settings file and return its path. The tests hand
// these paths straight to the lookup, so the themes of the machine play no part. An empty result
// means that the theme Qt already has is kept. The last test stands apart from the fixture and
// looks at the real list of settings files.
struct DesktopIconThemeTest : ::testing::Test {
    QTemporaryDir root;
    QStringList searchPaths;

    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        searchPaths = {root.filePath(QStringLiteral("home-icons")),
                       root.filePath(QStringLiteral("share-icons"))};
    }
    // Creates the parent folders first, since QFile can't. The file is flushed and closed when it
    // goes out of scope, so its text is on disk once this returns.
    void write(const QString& path, const QByteArray& text) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    void install(int where, const char* theme) {
        write(QDir(searchPaths[where]).filePath(QString::fromUtf8(theme) + "/index.theme"),
              "[Icon Theme]\nName=x\nDirectories=\n");
    }
    // The name becomes a folder of its own under the root, so several settings files can exist
    // side by side in one test.
    QString settings(const char* name, const QByteArray& text) {
        const QString path = root.filePath(QString::fromUtf8(name) + "/gtk-3.0/settings.ini");
        write(path, text);
        return path;
    }
};

TEST_F(DesktopIconThemeTest, ChoosesWhereQtNamesNone) {
    // The two themes go into different search paths, so finding both of them takes a search beyond
    // the first folder.
    install(1, "Adwaita");
    install(0, "Papirus");
    const QString none = root.filePath(QStringLiteral("no-such/settings.ini"));
    const QString papirus =
        settings("user-papirus", "[Settings]\ngtk-theme-name=Arc\ngtk-icon-theme-name=Papirus\n");
    const QString quoted =
        settings("user-quoted", "[Settings]\ngtk-icon-theme-name = \"Papirus\"\n");
    const QString missing = settings("user-missing", "[Settings]\ngtk-icon-theme-name=Gone\n");
    const QString otherGroup = settings("user-other", "[Other]\ngtk-icon-theme-name=Papirus\n");
    const QString silent = settings("user-silent", "[Settings]\ngtk-font-name=Sans 10\n");
    const QString system = settings("system", "[Settings]\ngtk-icon-theme-name=Papirus\n");

    struct Case {
        const char* name;
        const char* qtTheme;
        QStringList files;
        const char* expected;
    };
    // The first file that names a theme decides. With {missing, papirus} that is "Gone", which is
    // not installed, so the result is Adwaita although the second file names an installed theme. A
    // file without the key, or with it in another group, decides nothing and the search moves on.
    const Case cases[] = {
        {"a platform theme's choice stays", "breeze", {papirus}, ""},
        {"Qt's generic hicolor: GTK's setting", "hicolor", {papirus}, "Papirus"},
        {"no name at all: GTK's setting", "", {papirus}, "Papirus"},
        {"a quoted value", "", {quoted}, "Papirus"},
        {"a theme that is not installed: GTK's default", "", {missing, system}, "Adwaita"},
        {"the user's file first", "", {missing, papirus}, "Adwaita"},
        {"a file naming none: the next one", "", {silent, system}, "Papirus"},
        {"only the [Settings] group", "", {otherGroup}, "Adwaita"},
        {"no settings at all: GTK's default", "", {none}, "Adwaita"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DesktopIconThemeName(QString::fromUtf8(c.qtTheme), searchPaths, c.files),
                  QString::fromUtf8(c.expected));
    }
}

TEST_F(DesktopIconThemeTest, NoThemeInstalledKeepsQtsOwn) {
    const QString papirus = settings("user", "[Settings]\ngtk-icon-theme-name=Papirus\n");
    // Neither Papirus nor the fallback Adwaita is installed yet, so there is nothing to adopt.
    EXPECT_EQ(DesktopIconThemeName(QString(), searchPaths, {papirus}), QString());
    EXPECT_EQ(DesktopIconThemeName(QStringLiteral("hicolor"), searchPaths, {}), QString());
    // A name that leaves the icon folders is no theme.
    install(1, "Adwaita");
    // Seen from share-icons, this path does lead to the installed Adwaita folder. The expected
    // plain "Adwaita" is the fallback, not the name from the file.
    const QString escape =
        settings("escape", "[Settings]\ngtk-icon-theme-name=../share-icons/Adwaita\n");
    EXPECT_EQ(DesktopIconThemeName(QString(), searchPaths, {escape}), QStringLiteral("Adwaita"));
}

TEST(DesktopIconTheme, GtkSettingsFilesUserFirst) {
    const QStringList files = GtkSettingsFiles();
    ASSERT_FALSE(files.isEmpty());
    // The expected path is built from XDG_CONFIG_HOME, so the test counts on that variable being
    // set.
    EXPECT_EQ(files.front(), qEnvironmentVariable("XDG_CONFIG_HOME") + "/gtk-3.0/settings.ini");
}

}  // namespace
}  // namespace tovix
