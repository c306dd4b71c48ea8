// The file icons of the launcher on the offscreen platform: found once per
// file and run, found again when the file changes, and drawn with exactly
// the pixels the icon found gives; with a store on disk, drawn in a later
// run from what an earlier one drew, with the same pixels and no look-up.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileIconProvider>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "FakeDesktopEntries.h"
#include "PlantedFiles.h"
#include "WaitUntil.h"
#include "WriteProtectedFolder.h"
#include "mainwindow/PictureBox.h"
#include "mainwindow/icons/ApplicationIcons.h"
#include "mainwindow/icons/IconPictureFile.h"
#include "mainwindow/icons/IconPictureStore.h"
#include "mainwindow/icons/RenderedIcon.h"
#include "mainwindow/icons/ShellIconCache.h"
#include "platform/linux/LinuxDesktopEntries.h"

namespace tovix {
namespace {

void WriteWhole(const QString& path, const QByteArray& bytes) {
    ASSERT_TRUE(WriteFile(path, bytes)) << path.toStdString();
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
        WriteWhole(root + QStringLiteral("/icons/tovixtest/index.theme"),
                   "[Icon Theme]\nName=tovixtest\nDirectories=48x48/apps\n"
                   "[48x48/apps]\nSize=48\nType=Fixed\n");
        WritePng(root + QStringLiteral("/icons/tovixtest/48x48/apps/tovixtool.png"), 48, Qt::red);
        WritePng(root + QStringLiteral("/icons/tovixtest/48x48/apps/tovixother.png"), 48, Qt::blue);
        QIcon::setThemeSearchPaths({root + QStringLiteral("/icons")});
        QIcon::setThemeName(QStringLiteral("tovixtest"));
    }
    ~ApplicationIconsTest() override { QIcon::setThemeName(QString()); }

    QString program(const QString& name) {
        const QString path = root + u'/' + name;
        WriteWhole(path, "#!/bin/sh\n");
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    // One file of each kind an icon is found for.
    struct EachKind {
        QString tool, launcher, ownPicture, ownLauncher, document;
    };
    EachKind plantEachKind() {
        EachKind planted{program(QStringLiteral("tovixtool")),
                         root + QStringLiteral("/other.desktop"), root + QStringLiteral("/own.png"),
                         root + QStringLiteral("/own.desktop"),
                         root + QStringLiteral("/notes.txt")};
        WriteWhole(planted.launcher,
                   "[Desktop Entry]\nType=Application\nIcon=tovixother\nExec=x\n");
        WritePng(planted.ownPicture, 30, Qt::green);
        WriteWhole(planted.ownLauncher,
                   "[Desktop Entry]\nIcon=" + planted.ownPicture.toUtf8() + "\n");
        WriteWhole(planted.document, "text");
        return planted;
    }

    QTemporaryDir folder;
    QString root;
    const LinuxDesktopEntries entries;
    ApplicationIcons icons{entries};
};

TEST_F(ApplicationIconsTest, EachKindDrawsAsTheIconFoundForIt) {
    const auto [tool, launcher, ownPicture, ownLauncher, document] = plantEachKind();

    const QStyle* style = QApplication::style();
    const struct {
        const char* name;
        QString path;
        QIcon expected;
    } cases[] = {
        {"a program the theme knows", tool, QIcon::fromTheme(QStringLiteral("tovixtool"))},
        {"a launcher naming a theme icon", launcher,
         QIcon::fromTheme(QStringLiteral("tovixother"))},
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

TEST_F(ApplicationIconsTest, AProgramShowsTheApplicationThatRunsItNeverADocument) {
    WritePng(root + QStringLiteral("/icons/tovixtest/48x48/apps/application-x-executable.png"), 48,
             Qt::yellow);
    QIcon::setThemeName(QString());
    QIcon::setThemeName(QStringLiteral("tovixtest"));
    const QString script = program(QStringLiteral("backup.sh"));
    const QString editor = program(QStringLiteral("example-editor"));
    FakeDesktopEntries installed;
    ApplicationIcons own(installed);
    const QImage executable =
        Drawn(QIcon::fromTheme(QStringLiteral("application-x-executable")), 30);
    // A script the theme does not know: the executable icon, not a text one.
    EXPECT_EQ(Drawn(own.ShellFileIcon(script), 30), executable);
    // Before the applications are listed nothing is known of the editor.
    EXPECT_EQ(Drawn(own.ShellFileIcon(editor), 30), executable);
    EXPECT_FALSE(own.TendStore());
    // Listed: the programs' icons are found again, and the editor shows
    // its application's icon.
    installed.programIcons.insert(editor, QStringLiteral("tovixother"));
    installed.generation = 1;
    EXPECT_TRUE(own.TendStore());
    EXPECT_EQ(Drawn(own.ShellFileIcon(editor), 30),
              Drawn(QIcon::fromTheme(QStringLiteral("tovixother")), 30));
    EXPECT_EQ(Drawn(own.ShellFileIcon(script), 30), executable);
    EXPECT_FALSE(own.TendStore());
    // An entry's own picture.
    const QString picture = root + QStringLiteral("/editor.png");
    WritePng(picture, 30, Qt::green);
    installed.programIcons.insert(editor, picture);
    installed.generation = 2;
    EXPECT_TRUE(own.TendStore());
    EXPECT_EQ(Drawn(own.ShellFileIcon(editor), 30), Drawn(QIcon(picture), 30));
}

TEST_F(ApplicationIconsTest, FoundOncePerFileAndAgainWhenItChanges) {
    const QString launcher = root + QStringLiteral("/tool.desktop");
    WriteWhole(launcher, "[Desktop Entry]\nIcon=tovixtool\n");
    const QIcon first = icons.ShellFileIcon(launcher);
    EXPECT_EQ(icons.ShellFileIcon(launcher).cacheKey(), first.cacheKey());

    // Another icon named, and the file's size changes with it.
    WriteWhole(launcher, "[Desktop Entry]\nIcon=tovixother\n\n");
    const QIcon changed = icons.ShellFileIcon(launcher);
    EXPECT_NE(changed.cacheKey(), first.cacheKey());
    EXPECT_EQ(Drawn(changed, 24), Drawn(QIcon::fromTheme(QStringLiteral("tovixother")), 24));

    // Made a program: the permissions alone change the icon.
    const QString script = root + QStringLiteral("/tovixtool");
    WriteWhole(script, "#!/bin/sh\n");
    const QIcon plain = icons.ShellFileIcon(script);
    EXPECT_NE(Drawn(plain, 24), Drawn(QIcon::fromTheme(QStringLiteral("tovixtool")), 24));
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(Drawn(icons.ShellFileIcon(script), 24),
              Drawn(QIcon::fromTheme(QStringLiteral("tovixtool")), 24));

    // Gone: no icon; back: found anew.
    QFile::remove(launcher);
    EXPECT_TRUE(icons.ShellFileIcon(launcher).isNull());
    WriteWhole(launcher, "[Desktop Entry]\nIcon=tovixtool\n");
    EXPECT_EQ(Drawn(icons.ShellFileIcon(launcher), 30),
              Drawn(QIcon::fromTheme(QStringLiteral("tovixtool")), 30));
}

TEST_F(ApplicationIconsTest, FilesOfOneKindShareTheirPictures) {
    WriteWhole(root + QStringLiteral("/a.txt"), "a");
    WriteWhole(root + QStringLiteral("/b.txt"), "bb");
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
    WriteWhole(launcher, "[Desktop Entry]\nIcon=" + picture.toUtf8() + "\n");
    const QIcon kept = icons.ShellFileIcon(launcher);
    const QIcon stock = icons.StockErrorIcon();
    EXPECT_EQ(Drawn(kept, 24), Drawn(QIcon(picture), 24));

    // The picture changes behind the launcher's back: the owner that found
    // it keeps what it drew; a new owner finds it anew.
    WritePng(picture, 30, Qt::yellow);
    EXPECT_EQ(icons.ShellFileIcon(launcher).cacheKey(), kept.cacheKey());
    EXPECT_EQ(Drawn(icons.ShellFileIcon(launcher), 24), Drawn(kept, 24));
    ApplicationIcons other{entries};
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

// ---------------------------------------------------------------------------
// The store of drawn pictures

// What a launcher icon box shows once the icon is drawn into it.
QImage InBox(const QIcon& icon, int size) {
    PictureBox box;
    box.resize(size + 12, size + 12);
    box.DrawIcon(icon, size);
    return box.drawnPicture().toImage();
}

// The folders below root, each made with mode 0700 as the store makes them.
void MakePrivateFolders(const QString& root, const QString& folders) {
    QString path = root;
    for (const QString& level : folders.split(u'/')) {
        path += u'/' + level;
        QDir().mkdir(path);
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0700), 0) << path.toStdString();
    }
}

QStringList StoreFiles(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// A store of its own and a look-up that counts its calls, drawing the
// picture file named for the path's file (a fresh QIcon each time).
class IconPictureStoreTest : public ApplicationIconsTest {
  protected:
    QString storeFolder = root + QStringLiteral("/cache/TovixLanch/icons");
    IconPictureStore store{storeFolder};
    int lookUps = 0;
    QString picture = root + QStringLiteral("/picture.png");

    IconPictureStoreTest() { WritePng(picture, 24, Qt::darkCyan); }

    ShellIconCache::LookUp counted() {
        return [this](const QFileInfo&) {
            ++lookUps;
            return QIcon(picture);
        };
    }
    // The icon of the path as a new run's cache with the store draws it,
    // and what it drew written as the run's timer writes it.
    QImage drawnInANewRun(const QString& path, int size = 24) {
        ShellIconCache cache;
        cache.useStore(&store, {24, 30});
        const QImage drawn = InBox(cache.icon(QFileInfo(path), counted()), size);
        store.writePending();
        return drawn;
    }
};

TEST_F(IconPictureStoreTest, ALaterRunDrawsTheSamePixelsWithoutALookUp) {
    const auto [tool, launcher, ownPicture, ownLauncher, document] = plantEachKind();
    const struct {
        const char* name;
        QString path;
    } cases[] = {
        {"a program the theme knows", tool},
        {"a launcher naming a theme icon", launcher},
        {"a launcher naming its own picture", ownLauncher},
        {"a document", document},
        {"a folder", root},
    };
    const QList<int> sizes{24, 30};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int size : sizes) {
            SCOPED_TRACE(size);
            // The first run draws the icon, as without a store, and keeps it.
            const QIcon expected = ApplicationIcons(entries).ShellFileIcon(c.path);
            ApplicationIcons first(entries, storeFolder, sizes);
            const QImage miss = InBox(first.ShellFileIcon(c.path), size);
            EXPECT_EQ(miss, InBox(expected, size));
            first.TendStore();
            ApplicationIcons second(entries, storeFolder, sizes);
            EXPECT_EQ(InBox(second.ShellFileIcon(c.path), size), miss);
            // Checked after the start: the same pixels.
            EXPECT_FALSE(second.TendStore());
        }
    }
    ApplicationIcons first(entries, storeFolder, sizes);
    const QImage stock = InBox(first.StockErrorIcon(), 30);
    first.TendStore();
    EXPECT_EQ(stock, InBox(ApplicationIcons(entries).StockErrorIcon(), 30));
    EXPECT_EQ(InBox(ApplicationIcons(entries, storeFolder, sizes).StockErrorIcon(), 30), stock);

    // No look-up: the store answers for the size stored; a size that is
    // not stored looks the icon up, once.
    const QString another = root + QStringLiteral("/another.txt");
    WriteWhole(another, "text");
    const QImage miss = drawnInANewRun(another);
    EXPECT_EQ(lookUps, 1);
    ShellIconCache cache;
    cache.useStore(&store, {24, 30});
    const QIcon hit = cache.icon(QFileInfo(another), counted());
    EXPECT_EQ(InBox(hit, 24), miss);
    EXPECT_EQ(lookUps, 1);
    EXPECT_EQ(InBox(hit, 30), InBox(QIcon(picture), 30));
    EXPECT_EQ(lookUps, 2);
    EXPECT_EQ(InBox(hit, 16), InBox(QIcon(picture), 16));
    EXPECT_EQ(lookUps, 3);
}

TEST_F(IconPictureStoreTest, AChangedFileOrAnotherThemeIsAMiss) {
    const QString path = root + QStringLiteral("/target");
    const struct {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"touched",
         [&] {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                              QFileDevice::FileModificationTime);
         }},
        {"made a program",
         [&] { QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner); }},
        {"grown", [&] { WriteWhole(path, "longer contents"); }},
        {"another theme", [&] { QIcon::setThemeName(QStringLiteral("hicolor")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QIcon::setThemeName(QStringLiteral("tovixtest"));
        QFile::remove(path);
        WriteWhole(path, "contents");
        lookUps = 0;
        drawnInANewRun(path);
        drawnInANewRun(path);
        ASSERT_EQ(lookUps, 1);
        c.change();
        drawnInANewRun(path);
        EXPECT_EQ(lookUps, 2);
    }
}

TEST_F(IconPictureStoreTest, AFileThatDoesNotReadBackWholeIsAMissAndReplaced) {
    const QString path = root + QStringLiteral("/target");
    WriteWhole(path, "contents");
    const QImage expected = drawnInANewRun(path);
    const QStringList files = StoreFiles(storeFolder);
    ASSERT_EQ(files.size(), 1);
    const QString file = storeFolder + u'/' + files.first();
    QFile read(file);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    const QByteArray good = read.readAll();
    read.close();
    ASSERT_TRUE(DecodeIconPicture(good));

    const auto withWord = [&](int at, quint32 word) {
        QByteArray bytes = good;
        bytes.replace(at, 4, reinterpret_cast<const char*>(&word), 4);
        return bytes;
    };
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"the header cut short", good.left(20)},
        {"a byte short", good.chopped(1)},
        {"a byte too many", good + 'x'},
        {"another magic word", QByteArray("NOTICON\n") + good.mid(8)},
        {"another version", withWord(8, kIconPictureFormatVersion + 1)},
        {"another width", withWord(12, 23)},
        {"a width of nought", withWord(12, 0)},
        {"too large to read", good + QByteArray(IconPictureStore::kLargestFileBytes, '\0')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteWhole(file, c.bytes);
        lookUps = 0;
        EXPECT_EQ(drawnInANewRun(path), expected);
        EXPECT_EQ(lookUps, 1);
        // Written anew: the next run takes it from the store.
        EXPECT_EQ(drawnInANewRun(path), expected);
        EXPECT_EQ(lookUps, 1);
    }
    // A folder in the picture's place: an empty one is removed and the
    // picture written instead; one with contents stays as it is, and the
    // icon is looked up and drawn every time.
    QFile::remove(file);
    ASSERT_TRUE(QDir().mkdir(file));
    lookUps = 0;
    EXPECT_EQ(drawnInANewRun(path), expected);
    EXPECT_EQ(drawnInANewRun(path), expected);
    EXPECT_EQ(lookUps, 1);
    EXPECT_TRUE(QFileInfo(file).isFile());
    QFile::remove(file);
    ASSERT_TRUE(QDir().mkdir(file));
    WriteWhole(file + QStringLiteral("/inside"), "kept");
    lookUps = 0;
    EXPECT_EQ(drawnInANewRun(path), expected);
    EXPECT_EQ(drawnInANewRun(path), expected);
    EXPECT_EQ(lookUps, 2);
    EXPECT_TRUE(QFileInfo(file + QStringLiteral("/inside")).isFile());
}

TEST_F(IconPictureStoreTest, KeptForTheUserAlone) {
    const QString path = root + QStringLiteral("/target");
    WriteWhole(path, "contents");
    ::umask(022);
    // Nothing is written while a page is drawn.
    ShellIconCache cache;
    cache.useStore(&store, {24});
    InBox(cache.icon(QFileInfo(path), counted()), 24);
    EXPECT_FALSE(QFileInfo::exists(storeFolder));
    store.writePending();
    const QStringList files = StoreFiles(storeFolder);
    ASSERT_EQ(files.size(), 1);
    struct stat status {};
    for (const QString& folder : {root + QStringLiteral("/cache"),
                                  root + QStringLiteral("/cache/TovixLanch"), storeFolder}) {
        SCOPED_TRACE(folder.toStdString());
        ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0700u);
    }
    ASSERT_EQ(::stat(QFile::encodeName(storeFolder + u'/' + files.first()).constData(), &status),
              0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
}

TEST_F(IconPictureStoreTest, WithoutAUsableFolderIconsAreDrawnAsWithoutAStore) {
    const QString path = root + QStringLiteral("/target");
    WriteWhole(path, "contents");
    const QString plainFile = root + QStringLiteral("/a-file");
    WriteWhole(plainFile, "x");
    const QString readOnly = root + QStringLiteral("/read-only");
    QDir().mkpath(readOnly);
    WriteProtectedFolder protectedFolder(readOnly);
    const bool isProtected = protectedFolder.protect();
    const struct {
        const char* name;
        QString folder;
        bool usable;
    } cases[] = {
        {"a folder under a file", plainFile + QStringLiteral("/icons"), true},
        {"a folder that refuses new files", readOnly, isProtected},
        {"no folder named", QString(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.usable) {
            SUCCEED() << kCannotProtect;
            continue;
        }
        IconPictureStore unusable(c.folder);
        for (int run = 0; run < 2; ++run) {
            ShellIconCache cache;
            cache.useStore(&unusable, {24, 30});
            lookUps = 0;
            EXPECT_EQ(InBox(cache.icon(QFileInfo(path), counted()), 24), InBox(QIcon(picture), 24));
            EXPECT_EQ(lookUps, 1);
            unusable.writePending();
        }
        ApplicationIcons icons(entries, c.folder, {24});
        EXPECT_EQ(InBox(icons.ShellFileIcon(path), 24),
                  InBox(ApplicationIcons(entries).ShellFileIcon(path), 24));
        EXPECT_FALSE(icons.TendStore());
    }
    EXPECT_TRUE(StoreFiles(readOnly).isEmpty());
}

TEST_F(IconPictureStoreTest, TheCheckAfterTheStartReplacesAPictureThatDiffers) {
    // The launcher stays as it is while the picture it names changes: the
    // key cannot see that.
    const QString own = root + QStringLiteral("/own.png");
    WritePng(own, 24, Qt::green);
    const QString launcher = root + QStringLiteral("/own.desktop");
    WriteWhole(launcher, "[Desktop Entry]\nIcon=" + own.toUtf8() + "\n");
    const QImage green =
        InBox(ApplicationIcons(entries, storeFolder, {24}).ShellFileIcon(launcher), 24);
    WritePng(own, 24, Qt::yellow);
    const QImage yellow = InBox(QIcon(own), 24);
    ASSERT_NE(green, yellow);

    ApplicationIcons stale(entries, storeFolder, {24});
    const QIcon shown = stale.ShellFileIcon(launcher);
    EXPECT_EQ(InBox(shown, 24), green);
    EXPECT_TRUE(stale.TendStore());
    EXPECT_EQ(InBox(shown, 24), yellow);
    EXPECT_EQ(InBox(stale.ShellFileIcon(launcher), 24), yellow);
    // Checked once per run: the next steps write the new picture and tidy.
    EXPECT_FALSE(stale.TendStore());
    EXPECT_FALSE(stale.TendStore());

    // The store holds the new picture, which the next check finds right.
    ApplicationIcons next(entries, storeFolder, {24});
    EXPECT_EQ(InBox(next.ShellFileIcon(launcher), 24), yellow);
    EXPECT_FALSE(next.TendStore());
}

TEST_F(IconPictureStoreTest, TheFolderKeepsTheNewestPicturesOnly) {
    MakePrivateFolders(root, QStringLiteral("cache/TovixLanch/icons"));
    const QDateTime now = QDateTime::currentDateTime();
    const int extra = 3;
    for (int i = 0; i < IconPictureStore::kMostFiles + extra; ++i) {
        const QString name = storeFolder + QStringLiteral("/%1").arg(i, 5, 10, QLatin1Char('0'));
        WriteWhole(name, "x");
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // File 0 is the oldest.
        file.setFileTime(now.addSecs(i - 10000), QFileDevice::FileModificationTime);
    }
    store.tidy();
    const QStringList left = StoreFiles(storeFolder);
    EXPECT_EQ(left.size(), IconPictureStore::kMostFiles);
    for (int i = 0; i < extra; ++i) {
        EXPECT_FALSE(left.contains(QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')))) << i;
    }
    EXPECT_TRUE(left.contains(QStringLiteral("%1").arg(extra, 5, 10, QLatin1Char('0'))));
}

// A cache cleaned by hand while the program runs: the store makes its
// folders again for the next picture it writes.
TEST_F(IconPictureStoreTest, ACacheRemovedMeanwhileIsMadeAgain) {
    const QString first = root + QStringLiteral("/first");
    const QString second = root + QStringLiteral("/second");
    WriteWhole(first, "one");
    WriteWhole(second, "two");
    drawnInANewRun(first);
    ASSERT_EQ(StoreFiles(storeFolder).size(), 1);
    ASSERT_TRUE(QDir(root + QStringLiteral("/cache")).removeRecursively());
    lookUps = 0;
    drawnInANewRun(second);
    EXPECT_EQ(lookUps, 1);
    EXPECT_EQ(StoreFiles(storeFolder).size(), 1);
    drawnInANewRun(second);
    EXPECT_EQ(lookUps, 1);
}

// A name planted where a picture file is read and written: the store reads
// and writes through its folder without following it or blocking on it,
// removes it and writes the picture as a file of its own; nothing outside
// the store's folder changes.
TEST_F(IconPictureStoreTest, ANamePlantedInAPicturesPlaceIsRemovedNeverFollowed) {
    const QString path = root + QStringLiteral("/target");
    WriteWhole(path, "contents");
    const QImage expected = drawnInANewRun(path);
    const QStringList files = StoreFiles(storeFolder);
    ASSERT_EQ(files.size(), 1);
    const QString file = storeFolder + u'/' + files.first();
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray kept = written.readAll();
    written.close();

    // Another folder of the user's, where planted links lead.
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    const QString usersFile = outside.filePath(QStringLiteral("bashrc"));
    WriteWhole(usersFile, "the user's own file\n");
    const QString fifo = outside.filePath(QStringLiteral("fifo"));
    ASSERT_TRUE(PlantFifo(fifo));
    const QString device = outside.filePath(QStringLiteral("null"));
    const bool haveDevice = PlantNullDevice(device);
    const QStringList outsideBefore = DescribeFolder(outside.path());

    const bool asRoot = ::geteuid() == 0;
    const struct {
        const char* name;
        bool possible;
        std::function<bool()> plant;
    } cases[] = {
        {"a link to a file of the user's", true, [&] { return PlantLink(usersFile, file); }},
        {"a dangling link", true,
         [&] { return PlantLink(outside.filePath(QStringLiteral("missing")), file); }},
        {"a link to a FIFO", true, [&] { return PlantLink(fifo, file); }},
        {"a link to a device node", haveDevice, [&] { return PlantLink(device, file); }},
        {"a link to the store's folder", true, [&] { return PlantLink(storeFolder, file); }},
        {"a FIFO", true, [&] { return PlantFifo(file); }},
        {"a device node", haveDevice, [&] { return PlantNullDevice(file); }},
        {"another user's file holding the picture", asRoot,
         [&] { return WriteFile(file, kept) && SetOwner(file, kOtherUser); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.possible) {
            SUCCEED() << "cannot be planted here (no device nodes, or not root)";
            continue;
        }
        ::unlink(QFile::encodeName(file).constData());
        ASSERT_TRUE(c.plant());
        lookUps = 0;
        // A miss, drawn as without a store, and the picture written.
        EXPECT_EQ(drawnInANewRun(path), expected);
        EXPECT_EQ(lookUps, 1);
        struct stat status {};
        ASSERT_EQ(::lstat(QFile::encodeName(file).constData(), &status), 0);
        EXPECT_TRUE(S_ISREG(status.st_mode));
        EXPECT_EQ(status.st_uid, ::geteuid());
        EXPECT_EQ(status.st_mode & 07777, 0600u);
        EXPECT_EQ(drawnInANewRun(path), expected);
        EXPECT_EQ(lookUps, 1);
        EXPECT_EQ(DescribeFolder(outside.path()), outsideBefore);
        EXPECT_EQ(StoreFiles(storeFolder), files);
    }
}

// A cache folder (TovixLanch/ or icons/) that is not the user's alone is
// never used: nothing is read from it, nothing is written to it or to where
// a link in its place leads, and the icons are drawn as without a store.
TEST_F(IconPictureStoreTest, ACacheFolderNotTheUsersAloneIsNotUsed) {
    const QString path = root + QStringLiteral("/target");
    WriteWhole(path, "contents");
    // The picture a usable store keeps for the icon, under its name.
    drawnInANewRun(path);
    const QStringList files = StoreFiles(storeFolder);
    ASSERT_EQ(files.size(), 1);
    QFile written(storeFolder + u'/' + files.first());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray kept = written.readAll();
    written.close();

    const bool asRoot = ::geteuid() == 0;
    const auto chmodTo = [](mode_t mode) {
        return [mode](const QString& level, const QString&) {
            return ::chmod(QFile::encodeName(level).constData(), mode) == 0;
        };
    };
    const auto givenAway = [](const QString& level, const QString&) {
        return SetOwner(level, kOtherUser);
    };
    // The level's place taken by a link to another folder of the user's,
    // 0700 and holding what the level held.
    const auto linked = [](const QString& level, const QString& elsewhere) {
        return QDir(level).removeRecursively() && PlantLink(elsewhere, level);
    };
    const struct {
        const char* name;
        const char* level;
        bool possible;
        std::function<bool(const QString& level, const QString& elsewhere)> plant;
    } cases[] = {
        {"icons/ another user's", "TovixLanch/icons", asRoot, givenAway},
        {"TovixLanch/ another user's", "TovixLanch", asRoot, givenAway},
        {"icons/ open to everyone (0777)", "TovixLanch/icons", true, chmodTo(0777)},
        {"TovixLanch/ open to everyone (0777)", "TovixLanch", true, chmodTo(0777)},
        {"icons/ readable by others (0755)", "TovixLanch/icons", true, chmodTo(0755)},
        {"a link in place of icons/", "TovixLanch/icons", true, linked},
        {"a link in place of TovixLanch/", "TovixLanch", true, linked},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.possible) {
            SUCCEED() << "another user's folder needs root";
            continue;
        }
        // A cache folder of its own, with the picture where the store
        // would read it.
        const QString cache = root + QStringLiteral("/case-%1/cache").arg(++n);
        ASSERT_TRUE(QDir().mkpath(cache));
        MakePrivateFolders(cache, QStringLiteral("TovixLanch/icons"));
        const QString folder = cache + QStringLiteral("/TovixLanch/icons");
        WriteWhole(folder + u'/' + files.first(), kept);
        const QString level = cache + u'/' + QLatin1String(c.level);
        const QString elsewhere = root + QStringLiteral("/case-%1/elsewhere").arg(n);
        ASSERT_TRUE(QDir().mkpath(elsewhere));
        MakePrivateFolders(elsewhere, QStringLiteral("icons"));
        WriteWhole(elsewhere + QStringLiteral("/icons/") + files.first(), kept);
        ASSERT_TRUE(c.plant(
            level, elsewhere + (QByteArrayView(c.level).endsWith("icons") ? QStringLiteral("/icons")
                                                                          : QString())));
        const QStringList before = DescribeFolder(root + QStringLiteral("/case-%1").arg(n));

        IconPictureStore unusable(folder);
        for (int run = 0; run < 2; ++run) {
            ShellIconCache cache;
            cache.useStore(&unusable, {24, 30});
            lookUps = 0;
            EXPECT_EQ(InBox(cache.icon(QFileInfo(path), counted()), 24), InBox(QIcon(picture), 24));
            EXPECT_EQ(lookUps, 1);
            unusable.writePending();
        }
        ApplicationIcons icons(entries, folder, {24});
        EXPECT_EQ(InBox(icons.ShellFileIcon(path), 24),
                  InBox(ApplicationIcons(entries).ShellFileIcon(path), 24));
        EXPECT_FALSE(icons.TendStore());
        EXPECT_FALSE(icons.TendStore());
        EXPECT_EQ(DescribeFolder(root + QStringLiteral("/case-%1").arg(n)), before);
    }
}

// The temporary files of picture writes cut short (a kill before the
// rename) are removed when they are older than the copy that removes them;
// nothing else in the folder is.
TEST_F(IconPictureStoreTest, LeftoversOfWritesCutShortAreRemoved) {
    MakePrivateFolders(root, QStringLiteral("cache/TovixLanch/icons"));
    const QByteArray picture(64, 'a');
    const struct {
        const char* name;
        QByteArray file;
        bool removed;
    } cases[] = {
        {"a picture's temporary copy", picture + ".AbCdEf", true},
        {"one of digits too", QByteArray(64, '7') + ".a1B2c3", true},
        {"a picture", picture, false},
        {"a name one hex digit short", QByteArray(63, 'a') + ".AbCdEf", false},
        {"upper-case hex", QByteArray(64, 'A') + ".AbCdEf", false},
        {"five letters after the dot", picture + ".AbCdE", false},
        {"a character that is no letter", picture + ".AbC-Ef", false},
        {"another name", QByteArray("notes.txt.AbCdEf"), false},
    };
    std::int64_t latest = 0;
    for (const auto& c : cases) {
        const QString path = storeFolder + u'/' + QFile::decodeName(c.file);
        WriteWhole(path, "x");
        struct stat status {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
        latest = std::max(latest, LatestStampNs(status));
    }
    // The removing copy starts once the file clock has passed them; one
    // written after that is kept.
    ASSERT_TRUE(WaitUntilFileClockPasses(latest));
    const std::int64_t started = FileClockNowNs();
    const QByteArray newer = picture.left(63) + "b.NeWeRr";
    WriteWhole(storeFolder + u'/' + QFile::decodeName(newer), "x");

    EXPECT_EQ(IconPictureStore::RemoveLeftoverCopies(storeFolder, started), 2);
    const QStringList left = StoreFiles(storeFolder);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(left.contains(QFile::decodeName(c.file)), !c.removed);
    }
    EXPECT_TRUE(left.contains(QFile::decodeName(newer)));
    // No folder: nothing to do.
    EXPECT_EQ(IconPictureStore::RemoveLeftoverCopies(root + QStringLiteral("/none/icons"),
                                                     FileClockNowNs()),
              0);
}

}  // namespace
}  // namespace tovix
