// The file icons of the launcher on the offscreen platform: found once per
// file and run, found again when the file changes, and drawn with exactly
// the pixels the icon found gives.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileIconProvider>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

#include "mainwindow/ApplicationIcons.h"
#include "mainwindow/RenderedIcon.h"

namespace tovix {
namespace {

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

// A square PNG of one colour.
void WritePng(const QString& path, int size, QColor colour) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(path, "PNG"));
}

// What an icon box shows: the icon painted at its size into a transparent
// picture, as the main window draws it.
QImage Drawn(const QIcon& icon, int size) {
    QPixmap picture(size + 9, size + 9);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    icon.paint(&painter, QRect(0, 0, size, size));
    painter.end();
    return picture.toImage();
}

class ApplicationIconsTest : public ::testing::Test {
  protected:
    ApplicationIconsTest() : root(QDir(folder.path()).canonicalPath()) {
        // A theme of our own: "tovixtool" in red at 48 px.
        QDir().mkpath(root + QStringLiteral("/icons/tovixtest/48x48/apps"));
        WriteFile(root + QStringLiteral("/icons/tovixtest/index.theme"),
                  "[Icon Theme]\nName=tovixtest\nDirectories=48x48/apps\n"
                  "[48x48/apps]\nSize=48\nType=Fixed\n");
        WritePng(root + QStringLiteral("/icons/tovixtest/48x48/apps/tovixtool.png"), 48, Qt::red);
        WritePng(root + QStringLiteral("/icons/tovixtest/48x48/apps/tovixother.png"), 48,
                 Qt::blue);
        QIcon::setThemeSearchPaths({root + QStringLiteral("/icons")});
        QIcon::setThemeName(QStringLiteral("tovixtest"));
    }
    ~ApplicationIconsTest() override { QIcon::setThemeName(QString()); }

    QString program(const QString& name) {
        const QString path = root + u'/' + name;
        WriteFile(path, "#!/bin/sh\n");
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    QTemporaryDir folder;
    QString root;
    ApplicationIcons icons;
};

TEST_F(ApplicationIconsTest, EachKindDrawsAsTheIconFoundForIt) {
    const QString tool = program(QStringLiteral("tovixtool"));
    const QString launcher = root + QStringLiteral("/other.desktop");
    WriteFile(launcher, "[Desktop Entry]\nType=Application\nIcon=tovixother\nExec=x\n");
    const QString ownPicture = root + QStringLiteral("/own.png");
    WritePng(ownPicture, 30, Qt::green);
    const QString ownLauncher = root + QStringLiteral("/own.desktop");
    WriteFile(ownLauncher, "[Desktop Entry]\nIcon=" + ownPicture.toUtf8() + "\n");
    const QString document = root + QStringLiteral("/notes.txt");
    WriteFile(document, "text");

    const QStyle* style = QApplication::style();
    const struct {
        const char* name;
        QString path;
        QIcon expected;
    } cases[] = {
        {"a program the theme knows", tool, QIcon::fromTheme(QStringLiteral("tovixtool"))},
        {"a launcher naming a theme icon", launcher, QIcon::fromTheme(QStringLiteral("tovixother"))},
        {"a launcher naming its own picture", ownLauncher, QIcon(ownPicture)},
        {"a document", document, QFileIconProvider().icon(QFileInfo(document))},
        {"a folder", root, QFileIconProvider().icon(QFileInfo(root))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QIcon icon = icons.ShellFileIcon(c.path);
        ASSERT_FALSE(icon.isNull());
        for (int size : {24, 30}) {
            EXPECT_EQ(Drawn(icon, size), Drawn(c.expected, size)) << size << " px";
        }
        // Asked again: the icon kept, drawn from the same pictures.
        EXPECT_EQ(icons.ShellFileIcon(c.path).cacheKey(), icon.cacheKey());
    }
    EXPECT_EQ(Drawn(icons.StockErrorIcon(), 30),
              Drawn(style->standardIcon(QStyle::SP_MessageBoxCritical), 30));
    EXPECT_TRUE(icons.ShellFileIcon(root + QStringLiteral("/missing")).isNull());
}

TEST_F(ApplicationIconsTest, FoundOncePerFileAndAgainWhenItChanges) {
    const QString launcher = root + QStringLiteral("/tool.desktop");
    WriteFile(launcher, "[Desktop Entry]\nIcon=tovixtool\n");
    const QIcon first = icons.ShellFileIcon(launcher);
    EXPECT_EQ(icons.ShellFileIcon(launcher).cacheKey(), first.cacheKey());

    // Another icon named, and the file's size changes with it.
    WriteFile(launcher, "[Desktop Entry]\nIcon=tovixother\n\n");
    const QIcon changed = icons.ShellFileIcon(launcher);
    EXPECT_NE(changed.cacheKey(), first.cacheKey());
    EXPECT_EQ(Drawn(changed, 24), Drawn(QIcon::fromTheme(QStringLiteral("tovixother")), 24));

    // Made a program: the permissions alone change the icon.
    const QString script = root + QStringLiteral("/tovixtool");
    WriteFile(script, "#!/bin/sh\n");
    const QIcon plain = icons.ShellFileIcon(script);
    EXPECT_NE(Drawn(plain, 24), Drawn(QIcon::fromTheme(QStringLiteral("tovixtool")), 24));
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(Drawn(icons.ShellFileIcon(script), 24),
              Drawn(QIcon::fromTheme(QStringLiteral("tovixtool")), 24));

    // Gone: no icon; back: found anew.
    QFile::remove(launcher);
    EXPECT_TRUE(icons.ShellFileIcon(launcher).isNull());
    WriteFile(launcher, "[Desktop Entry]\nIcon=tovixtool\n");
    EXPECT_EQ(Drawn(icons.ShellFileIcon(launcher), 30),
              Drawn(QIcon::fromTheme(QStringLiteral("tovixtool")), 30));
}

TEST_F(ApplicationIconsTest, FilesOfOneKindShareTheirPictures) {
    WriteFile(root + QStringLiteral("/a.txt"), "a");
    WriteFile(root + QStringLiteral("/b.txt"), "bb");
    QDir().mkpath(root + QStringLiteral("/one"));
    QDir().mkpath(root + QStringLiteral("/two"));
    const auto picture = [&](const char* name, int size) {
        return icons.ShellFileIcon(root + QLatin1StringView(name)).pixmap(size).cacheKey();
    };
    for (int size : {24, 30}) {
        SCOPED_TRACE(size);
        EXPECT_EQ(picture("/a.txt", size), picture("/b.txt", size));
        EXPECT_EQ(picture("/one", size), picture("/two", size));
        EXPECT_NE(picture("/a.txt", size), picture("/one", size));
    }
}

TEST_F(ApplicationIconsTest, EachOwnerKeepsItsOwnIcons) {
    const QString picture = root + QStringLiteral("/own.png");
    WritePng(picture, 30, Qt::green);
    const QString launcher = root + QStringLiteral("/own.desktop");
    WriteFile(launcher, "[Desktop Entry]\nIcon=" + picture.toUtf8() + "\n");
    const QIcon kept = icons.ShellFileIcon(launcher);
    const QIcon stock = icons.StockErrorIcon();
    EXPECT_EQ(Drawn(kept, 24), Drawn(QIcon(picture), 24));

    // The picture changes behind the launcher's back: the owner that found
    // it keeps what it drew; a new owner finds it anew.
    WritePng(picture, 30, Qt::yellow);
    EXPECT_EQ(icons.ShellFileIcon(launcher).cacheKey(), kept.cacheKey());
    EXPECT_EQ(Drawn(icons.ShellFileIcon(launcher), 24), Drawn(kept, 24));
    ApplicationIcons other;
    const QIcon fresh = other.ShellFileIcon(launcher);
    EXPECT_NE(fresh.cacheKey(), kept.cacheKey());
    EXPECT_EQ(Drawn(fresh, 24), Drawn(QIcon(picture), 24));
    EXPECT_NE(Drawn(fresh, 24), Drawn(kept, 24));

    // The stock error icon: made once per owner, the same pixels.
    EXPECT_EQ(icons.StockErrorIcon().cacheKey(), stock.cacheKey());
    EXPECT_NE(other.StockErrorIcon().cacheKey(), stock.cacheKey());
    EXPECT_EQ(Drawn(other.StockErrorIcon(), 24), Drawn(stock, 24));
}

TEST_F(ApplicationIconsTest, DrawnOnDemandWithTheFoundIconFirstAndLookedUpAgainAfter) {
    const QString small = root + QStringLiteral("/small.png");
    WritePng(small, 16, Qt::magenta);
    const QIcon source(small);
    int lookUps = 0;
    const QIcon icon = RenderedOnDemand(
        source,
        [&] {
            ++lookUps;
            return QIcon(small);
        },
        std::make_shared<PictureShelf>());
    ASSERT_FALSE(icon.isNull());
    // Smaller than its box: centred, as the found icon itself is drawn.
    EXPECT_EQ(Drawn(icon, 24), Drawn(source, 24));
    EXPECT_EQ(Drawn(icon, 24), Drawn(source, 24));
    EXPECT_EQ(lookUps, 0);
    EXPECT_EQ(Drawn(icon, 30), Drawn(source, 30));
    EXPECT_EQ(Drawn(icon, 30), Drawn(source, 30));
    EXPECT_EQ(lookUps, 1);
    EXPECT_TRUE(RenderedOnDemand(QIcon(), {}, std::make_shared<PictureShelf>()).isNull());
}

}  // namespace
}  // namespace tovix
