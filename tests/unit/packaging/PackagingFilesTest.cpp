// The files a desktop reads about the program: the desktop entry has its
// names and comments in both languages, its category and icon, and its
// actions send requests to the running launcher; the icon is
// rendered at 48 pixels; the metainfo's screenshots are the README's, from
// docs/screenshots, at the sizes it states.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QRegularExpression>

namespace tovix {
namespace {

QString ReadText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The keys of one group of the desktop entry.
QMap<QString, QString> DesktopEntryGroup(const QString& group) {
    QMap<QString, QString> keys;
    bool inGroup = false;
    for (const QString& line : ReadText(QStringLiteral(TOVIX_DESKTOP_ENTRY)).split(u'\n')) {
        if (line.startsWith(u'[')) {
            inGroup = line == u'[' + group + u']';
        } else if (inGroup && line.contains(u'=')) {
            keys.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
        }
    }
    return keys;
}

TEST(PackagingFiles, TheDesktopEntryNamesTheProgramInBothLanguages) {
    const QMap<QString, QString> keys = DesktopEntryGroup(QStringLiteral("Desktop Entry"));
    for (const char* key : {"Name", "Name[ja]", "Comment", "Comment[ja]"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(keys.value(QString::fromLatin1(key)).isEmpty());
    }
    EXPECT_EQ(keys.value(QStringLiteral("Name[ja]")), QStringLiteral("トヴィクスランチ"));
    EXPECT_EQ(keys.value(QStringLiteral("Categories")), QStringLiteral("Utility;"));
    EXPECT_EQ(keys.value(QStringLiteral("Icon")), QStringLiteral("tovixlanch"));
    EXPECT_EQ(keys.value(QStringLiteral("Exec")), QStringLiteral("tovixlanch"));
}

// Menus and docks offer two of the requests to the running launcher.
TEST(PackagingFiles, TheDesktopEntryOffersRequestsToTheRunningLauncher) {
    EXPECT_EQ(DesktopEntryGroup(QStringLiteral("Desktop Entry")).value(QStringLiteral("Actions")),
              QStringLiteral("show-hide;command-input;"));
    for (const char* action : {"show-hide", "command-input"}) {
        SCOPED_TRACE(action);
        const QMap<QString, QString> keys =
            DesktopEntryGroup(QStringLiteral("Desktop Action ") + QLatin1String(action));
        EXPECT_FALSE(keys.value(QStringLiteral("Name")).isEmpty());
        EXPECT_FALSE(keys.value(QStringLiteral("Name[ja]")).isEmpty());
        EXPECT_EQ(keys.value(QStringLiteral("Exec")),
                  QStringLiteral("tovixlanch --") + QLatin1String(action));
    }
}

TEST(PackagingFiles, TheIconIsRenderedAt48Pixels) {
    const QImage icon(QStringLiteral(TOVIX_ICON_PNG));
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.size(), QSize(48, 48));
    EXPECT_TRUE(icon.hasAlphaChannel());
    // Something is drawn, and the corners stay clear.
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(icon.pixel(24, 24)), 255);
}

TEST(PackagingFiles, TheMetainfoShowsTheScreenshotsOfTheReadme) {
    const QString metainfo = ReadText(QStringLiteral(TOVIX_METAINFO));
    const QRegularExpression image(
        QStringLiteral(R"re(<image type="source" width="(\d+)" height="(\d+)">([^<]+)</image>)re"));
    const QDir screenshots(QStringLiteral(TOVIX_SOURCE_DIR "/docs/screenshots"));
    QStringList shown;
    for (const QRegularExpressionMatch& m : image.globalMatch(metainfo)) {
        const QString url = m.captured(3);
        SCOPED_TRACE(url.toStdString());
        EXPECT_TRUE(url.startsWith(QStringLiteral("https://")));
        const QString name = url.section(u'/', -1);
        shown.push_back(name);
        const QImage picture(screenshots.filePath(name));
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), QSize(m.captured(1).toInt(), m.captured(2).toInt()));
    }
    EXPECT_FALSE(shown.isEmpty());
    // Each of them is one the README shows.
    QStringList inReadme;
    const QRegularExpression readmeImage(QStringLiteral(R"(\(docs/screenshots/([^)]+\.png)\))"));
    for (const QRegularExpressionMatch& m :
         readmeImage.globalMatch(ReadText(QStringLiteral(TOVIX_SOURCE_DIR "/README.md")))) {
        inReadme.push_back(m.captured(1));
    }
    for (const QString& name : shown) {
        EXPECT_TRUE(inReadme.contains(name)) << name.toStdString();
    }
}

}  // namespace
}  // namespace tovix
