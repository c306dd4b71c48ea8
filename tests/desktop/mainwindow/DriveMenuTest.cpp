// The drive menu built from this machine's real mounts.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QStorageInfo>
#include <QTemporaryDir>

#include "../../gui/mainwindow/MainWindowFixture.h"
#include "platform/linux/LinuxPlatform.h"

namespace tovix {
namespace {

// The file-system type /proc/self/mounts lists for a mount path.
QString MountType(const QString& path) {
    QFile mounts(QStringLiteral("/proc/self/mounts"));
    if (!mounts.open(QIODevice::ReadOnly)) {
        // An empty type, here or for a path that is not listed, equals none of the types the test
        // asks for, so the checks that depend on it are skipped.
        return QString();
    }
    QString type;
    // Splitting leaves an empty piece after the final line break; it has a single field and fails
    // the size check below.
    for (const QByteArray& line : mounts.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() > 2 && QString::fromLocal8Bit(fields[1]) == path) {
            type = QString::fromLocal8Bit(fields[2]);  // the last mount over it counts
        }
    }
    return type;
}

TEST(DriveMenu, ListsTheRealMountsInOrderWithTheirCaptions) {
    LinuxPlatform linuxPlatform;
    Platform platform = linuxPlatform.platform();
    QTemporaryDir dir;
    SettingsStore store(dir.filePath(QStringLiteral("TovixLanch.ini")));
    store.WriteSetting(QStringLiteral("Password"), QStringLiteral("Version"),
                       QStringLiteral("1.10"));
    SettingsRecords records;
    FakeCommandRunner runner;
    RecordingForms host;
    FakeMessageBoxes messages;
    frmMain form(store, records, platform, runner, host, messages);
    form.Form_Load();

    // Read from the same platform object the form was given, so menu entries and volumes can be
    // compared index by index.
    const std::vector<Volume> volumes = platform.drives.volumes();
    ASSERT_FALSE(volumes.empty());
    // Has to be fatal: the loops below use volume indexes on the menu entries and would run past
    // the end of a shorter menu.
    ASSERT_EQ(UI(form).popupDriveName().size(), volumes.size());
    QStringList paths;
    for (std::size_t k = 0; k < volumes.size(); ++k) {
        const QString caption = UI(form).popupDriveName()[k]->text();
        const QString path = UI(form).popupDriveName()[k]->data().toString();
        SCOPED_TRACE(caption.toStdString());
        EXPECT_EQ(caption, volumes[k].displayName);
        EXPECT_EQ(path, volumes[k].mountPath);
        EXPECT_TRUE(QStorageInfo(path).isValid());
        EXPECT_TRUE(caption.startsWith(path + QLatin1Char(' ')));
        // Keeps the separating blank: "/ HardDisk" with the path "/" leaves " HardDisk", which is
        // why the names below start with one.
        const QString kind = caption.mid(path.size());
        // Captions of removable drives are not held to this fixed set of names.
        if (volumes[k].kind != DriveKind::Removable) {
            EXPECT_TRUE(
                kind == QLatin1String(" HardDisk") || kind == QLatin1String(" Network Drive") ||
                kind == QLatin1String(" CD-ROM Drive") || kind == QLatin1String(" RAM Disk"));
        }
        paths << path;
    }
    // QString compares by character code, so "/" comes before the longer paths that start with it.
    // The check of entry 0 below relies on the root being first.
    QStringList sorted = paths;
    sorted.sort();
    EXPECT_EQ(paths, sorted);

    const QString rootType = MountType(QStringLiteral("/"));
    // The root's caption is only checked for these disk file systems; on another type, such as a
    // container's overlay, the check does not apply.
    if (rootType == QLatin1String("ext4") || rootType == QLatin1String("xfs") ||
        rootType == QLatin1String("btrfs")) {
        EXPECT_EQ(UI(form).popupDriveName()[0]->text(), QStringLiteral("/ HardDisk"));
    }
    // Covers every listed tmpfs mount, and passes without checking anything when there is none.
    for (std::size_t k = 0; k < volumes.size(); ++k) {
        if (MountType(volumes[k].mountPath) == QLatin1String("tmpfs")) {
            EXPECT_EQ(UI(form).popupDriveName()[k]->text(),
                      volumes[k].mountPath + QStringLiteral(" RAM Disk"));
        }
    }
    form.Unload();
}

}  // namespace
}  // namespace tovix
