// The icon a desktop entry names, as GLib's key-file parser reads it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/linux/KeyFileValue.h"
#include "platform/linux/LinuxDesktopEntries.h"

namespace tovix {
namespace {

// One file is written anew for each case and read through the same object, so an answer kept from
// an earlier text of that path would show. An empty icon in the table means that none is found.
TEST(DesktopEntries, TheIconOfTheDesktopEntryGroup) {
    struct Case {
        const char* name;
        // Bytes and not a QString, because the last case holds the byte FF, which no UTF-8 text
        // contains.
        QByteArray text;
        QString icon;
    };
    // In the escapes case the file itself holds my\sicons/a\\b.png: \s becomes a blank and the
    // doubled backslash a single one. A translated Icon[ja] does not stand in for a missing Icon.
    const Case cases[] = {
        {"a theme name", "[Desktop Entry]\nType=Application\nIcon=utilities-terminal\n",
         QStringLiteral("utilities-terminal")},
        {"an absolute picture", "[Desktop Entry]\nIcon=/opt/app/icon.png\n",
         QStringLiteral("/opt/app/icon.png")},
        {"blanks around the equals sign", "[Desktop Entry]\nIcon = xterm-color \n",
         QStringLiteral("xterm-color")},
        {"escapes undone", "[Desktop Entry]\nIcon=/opt/my\\sicons/a\\\\b.png\n",
         QStringLiteral("/opt/my icons/a\\b.png")},
        {"a comment and a blank line before it", "# made by hand\n\n[Desktop Entry]\nIcon=x\n",
         QStringLiteral("x")},
        {"only the translated key", "[Desktop Entry]\nIcon[ja]=japanese\n", QString()},
        {"the key of another group", "[Desktop Action new]\nIcon=action\n[Desktop Entry]\n",
         QString()},
        {"no icon", "[Desktop Entry]\nType=Application\nName=Plain\n", QString()},
        {"not a key file", "#!/bin/sh\necho hello\n", QString()},
        {"not UTF-8", "[Desktop Entry]\nIcon=a\xff\n", QString()},
    };
    QTemporaryDir folder;
    const LinuxDesktopEntries entries;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = QDir(folder.path()).filePath(QStringLiteral("entry.desktop"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.text);
        // Closed before the question, so that the bytes have left QFile's buffer when the path is
        // read.
        file.close();
        EXPECT_EQ(entries.IconName(path), c.icon);
    }
    // A missing file and a folder in place of a file give the same empty answer as an entry
    // without an icon.
    EXPECT_EQ(entries.IconName(QDir(folder.path()).filePath(QStringLiteral("missing.desktop"))),
              QString());
    EXPECT_EQ(entries.IconName(folder.path()), QString());
}

// Quotation marks mean nothing special in a key file, so they come back as part of the value.
TEST(DesktopEntries, AnyGroupAndKeyOfAKeyFile) {
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("settings.ini"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Settings]\ngtk-theme-name=Adwaita\ngtk-icon-theme-name=\"Papirus\"\n");
    file.close();
    EXPECT_EQ(KeyFileString(path, "Settings", "gtk-icon-theme-name"),
              QStringLiteral("\"Papirus\""));
    EXPECT_EQ(KeyFileString(path, "Settings", "gtk-font-name"), QString());
    // The key does exist, but under Settings: the lookup must not stray into another group.
    EXPECT_EQ(KeyFileString(path, "Other", "gtk-theme-name"), QString());
}

}  // namespace
}  // namespace tovix
