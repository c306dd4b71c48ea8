/*
 * Checks how mounted file systems turn into the list of drives: the kernel's mount table text is
 * split into entries, a mount gets a kind or is left out, and the shares inside a gvfs folder
 * become network volumes of their own. The classifying and parsing functions get literal tables,
 * while LinuxDrives and blockDeviceRemovable are first pointed at files built in a temporary
 * folder, so those results do not depend on the machine. The last two tests read the running
 * system instead and assert only general properties of it.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/linux/DriveClassification.h"
#include "platform/linux/LinuxDrives.h"

namespace tovix {
namespace {

TEST(DriveClassification, MountsByTable) {
    struct Case {
        const char* rootPath;
        const char* type;
        const char* displayName;
        bool removableDevice;
        // No value means the mount must be left out of the drives, not that its kind is unknown.
        std::optional<DriveKind> kind;
        const char* text;  // for the kept ones
    };
    // The rows pin down which fact wins. The file system type comes first: /media/DVD is udf on a
    // removable device and still a CdRom. Otherwise either the place or the device flag is enough
    // for Removable: /media/STICK has the flag off, /mnt/usb has it on outside /media. /mediafiles
    // and /running guard against matching /media and /run as bare text prefixes, without the slash
    // that ends a folder name.
    const Case cases[] = {
        {"/", "ext4", "/", false, DriveKind::HardDisk, "/ HardDisk"},
        {"/", "overlay", "/", false, DriveKind::HardDisk, "/ HardDisk"},
        {"/home", "btrfs", "/home", false, DriveKind::HardDisk, "/home HardDisk"},
        {"/boot/efi", "vfat", "/boot/efi", false, DriveKind::HardDisk, "/boot/efi HardDisk"},
        {"/mnt/cd", "iso9660", "/mnt/cd", false, DriveKind::CdRom, "/mnt/cd CD-ROM Drive"},
        {"/media/DVD", "udf", "DVD", true, DriveKind::CdRom, "/media/DVD CD-ROM Drive"},
        {"/mnt/share", "cifs", "/mnt/share", false, DriveKind::Network, "/mnt/share Network Drive"},
        {"/mnt/nfs", "nfs4", "/mnt/nfs", false, DriveKind::Network, "/mnt/nfs Network Drive"},
        {"/mnt/nfs3", "nfs", "/mnt/nfs3", false, DriveKind::Network, "/mnt/nfs3 Network Drive"},
        {"/mnt/smb", "smb3", "/mnt/smb", false, DriveKind::Network, "/mnt/smb Network Drive"},
        {"/home/u/srv", "fuse.sshfs", "/home/u/srv", false, DriveKind::Network,
         "/home/u/srv Network Drive"},
        {"/run/user/1000/gvfs", "fuse.gvfsd-fuse", "/run/user/1000/gvfs", false, DriveKind::Network,
         "/run/user/1000/gvfs Network Drive"},
        {"/tmp", "tmpfs", "/tmp", false, DriveKind::RamDisk, "/tmp RAM Disk"},
        {"/mnt/ram", "ramfs", "/mnt/ram", false, DriveKind::RamDisk, "/mnt/ram RAM Disk"},
        {"/media/STICK", "vfat", "STICK", false, DriveKind::Removable, "/media/STICK STICK"},
        {"/run/media/u/私のUSB", "exfat", "私のUSB", false, DriveKind::Removable,
         "/run/media/u/私のUSB 私のUSB"},
        {"/mnt/usb", "vfat", "/mnt/usb", true, DriveKind::Removable, "/mnt/usb /mnt/usb"},
        {"/mediafiles", "ext4", "/mediafiles", false, DriveKind::HardDisk, "/mediafiles HardDisk"},
        {"/running", "ext4", "/running", false, DriveKind::HardDisk, "/running HardDisk"},
        // Left out: pseudo file systems and the system's own trees.
        {"/proc", "proc", "", false, std::nullopt, ""},
        {"/sys", "sysfs", "", false, std::nullopt, ""},
        {"/sys/fs/cgroup", "cgroup2", "", false, std::nullopt, ""},
        {"/dev", "devtmpfs", "", false, std::nullopt, ""},
        {"/dev/shm", "tmpfs", "", false, std::nullopt, ""},
        {"/dev/pts", "devpts", "", false, std::nullopt, ""},
        {"/run", "tmpfs", "", false, std::nullopt, ""},
        {"/run/lock", "tmpfs", "", false, std::nullopt, ""},
        {"/run/user/1000", "tmpfs", "", false, std::nullopt, ""},
        {"/run/user/1000/doc", "fuse.portal", "", false, std::nullopt, ""},
        {"/run/user/1000/gvfs/extra", "fuse.sshfs", "", false, std::nullopt, ""},
        {"/home/u/auto", "autofs", "", false, std::nullopt, ""},
        {"/proc/sys/fs/binfmt_misc", "binfmt_misc", "", false, std::nullopt, ""},
        {"", "ext4", "", false, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        MountFacts mount;
        mount.rootPath = QString::fromUtf8(c.rootPath);
        mount.fileSystemType = c.type;
        mount.displayName = QString::fromUtf8(c.displayName);
        mount.removableDevice = c.removableDevice;
        const auto kind = classifyMount(mount);
        // Compares the optionals themselves, so a mount that should be left out but gets a kind
        // fails here, as does the reverse.
        EXPECT_EQ(kind, c.kind) << c.rootPath << " " << c.type;
        // The text exists only for a kept mount; without this test a wrongly dropped one would
        // dereference an empty optional.
        if (kind && c.kind) {
            EXPECT_EQ(driveDisplayText(mount, *kind), QString::fromUtf8(c.text)) << c.rootPath;
        }
    }
}

TEST(DriveClassification, SharesInsideTheGvfsFolderAreNetworkDrives) {
    MountFacts fuse;
    fuse.rootPath = QStringLiteral("/run/user/1000/gvfs");
    fuse.fileSystemType = "fuse.gvfsd-fuse";
    EXPECT_TRUE(holdsGvfsShares(fuse));
    // The path stays the same and only the type changes, so the type alone must decide. Neither
    // the bare "gvfs" nor another fuse type such as fuse.sshfs may pass for the folder that holds
    // the shares.
    for (const char* type : {"fuse.sshfs", "gvfs", "cifs", "tmpfs"}) {
        fuse.fileSystemType = type;
        EXPECT_FALSE(holdsGvfsShares(fuse)) << type;
    }

    struct Case {
        const char* root;
        const char* share;
        const char* path;
    };
    // The second root ends in a slash and the first does not, yet both results have exactly one
    // slash before the share name.
    const Case cases[] = {
        {"/run/user/1000/gvfs", "ftp:host=127.0.0.1,port=2121",
         "/run/user/1000/gvfs/ftp:host=127.0.0.1,port=2121"},
        {"/run/user/1000/gvfs/", "smb-share:server=nas,share=写真",
         "/run/user/1000/gvfs/smb-share:server=nas,share=写真"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.share);
        const Volume volume =
            gvfsShareVolume(QString::fromUtf8(c.root), QString::fromUtf8(c.share));
        EXPECT_EQ(volume.mountPath, QString::fromUtf8(c.path));
        EXPECT_EQ(volume.displayName, QString::fromUtf8(c.path) + QStringLiteral(" Network Drive"));
        EXPECT_EQ(volume.kind, DriveKind::Network);
    }
}

TEST(DriveClassification, TheKernelsMountTableLineByLine) {
    // The doubled backslashes reach the parser as single ones, so it sees the octal escapes of the
    // mount table: \040 is a space, \011 a tab, \012 a newline and \134 a backslash. The /dev/sr0
    // line escapes the single bytes of UTF-8 text, three for each character, so the bytes must be
    // put together before they are decoded.
    const QByteArray table =
        "/dev/vda / ext4 rw,relatime 0 0\n"
        "proc /proc proc rw 0 0\n"
        "server:/export /mnt/nfs nfs4 rw 0 0\n"
        "gvfsd-fuse /run/user/1000/gvfs fuse.gvfsd-fuse rw,nosuid 0 0\n"
        "/dev/sdb1 /media/u/My\\040Stick vfat rw 0 0\n"
        "tab\\011and\\134back /mnt/odd\\012name tmpfs rw 0 0\n"
        "/dev/sr0 /media/u/\\346\\227\\245\\346\\234\\254 iso9660 ro 0 0\n"
        "\n"
        "half a line\n"
        "no-escape /mnt/a\\0b tmpfs rw 0 0\n";
    // Entries keep the order of the table and are not filtered: proc is still here, as leaving it
    // out is the work of classifyMount. The first three fields make an entry, so "half a line"
    // gives one while the blank line gives none. In \0b no three octal digits follow the
    // backslash, so the text stays as it is.
    const std::vector<MountEntry> expected = {
        {"/dev/vda", "/", "ext4"},
        {"proc", "/proc", "proc"},
        {"server:/export", "/mnt/nfs", "nfs4"},
        {"gvfsd-fuse", "/run/user/1000/gvfs", "fuse.gvfsd-fuse"},
        {"/dev/sdb1", "/media/u/My Stick", "vfat"},
        {"tab\tand\\back", "/mnt/odd\nname", "tmpfs"},
        {"/dev/sr0", QStringLiteral("/media/u/日本"), "iso9660"},
        {"half", "a", "line"},
        {"no-escape", "/mnt/a\\0b", "tmpfs"},
    };
    EXPECT_EQ(parseMountTable(table), expected);
    EXPECT_TRUE(parseMountTable("").empty());
}

TEST(LinuxDrives, ReadsTheMountTableItselfSoNetworkMountsAreDrives) {
    // Mounts whose source is no device path (network and FUSE ones) are
    // drives too; a folder mounted over twice is the mount on top; a mount
    // that does not answer is left out.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The canonical form has no symbolic link in it, so the prefix cut off below by root.size()
    // has the right length even if a mount path comes back resolved.
    const QString root = QFileInfo(dir.path()).canonicalFilePath();
    // The two folders below gvfs play the mounted shares. No folder is made for "gone", which
    // makes its table row the mount that does not answer.
    for (const char* folder : {"nfs", "over", "gvfs/ftp:host=example.org", "gvfs/sftp:host=h"}) {
        ASSERT_TRUE(QDir(root).mkpath(QString::fromLatin1(folder)));
    }
    QFile table(root + QStringLiteral("/mounts"));
    ASSERT_TRUE(table.open(QIODevice::WriteOnly));
    // "over" is listed twice, first as ext4 and then as nfs; the later row is the mount on top, so
    // a single Network drive is expected for it.
    table.write(("server:/export " + root +
                 "/nfs nfs4 rw 0 0\n"
                 "/dev/vdb " +
                 root +
                 "/over ext4 rw 0 0\n"
                 "server:/other " +
                 root +
                 "/over nfs rw 0 0\n"
                 "gvfsd-fuse " +
                 root +
                 "/gvfs fuse.gvfsd-fuse rw 0 0\n"
                 "server:/gone " +
                 root +
                 "/gone nfs rw 0 0\n"
                 "proc " +
                 root + "/proc proc rw 0 0\n")
                    .toUtf8());
    // Closing writes out what QFile still buffers; LinuxDrives opens the file by name and could
    // otherwise find it empty.
    table.close();

    std::vector<std::pair<QString, DriveKind>> found;
    for (const Volume& v : LinuxDrives(table.fileName()).volumes()) {
        EXPECT_EQ(v.displayName, v.mountPath + QStringLiteral(" Network Drive"));
        // Cuts off the temporary folder, whose name differs from run to run, so that the rest can
        // be compared with fixed text.
        found.emplace_back(v.mountPath.mid(root.size()), v.kind);
    }
    const std::vector<std::pair<QString, DriveKind>> expected = {
        {"/gvfs", DriveKind::Network},
        {"/gvfs/ftp:host=example.org", DriveKind::Network},
        {"/gvfs/sftp:host=h", DriveKind::Network},
        {"/nfs", DriveKind::Network},
        {"/over", DriveKind::Network},
    };
    // Order counts here: volumes come sorted by mount path, with the gvfs folder itself ahead of
    // the shares found in it.
    EXPECT_EQ(found, expected);
    EXPECT_TRUE(LinuxDrives(root + QStringLiteral("/no-such-table")).volumes().empty());
}

// A small /sys/class/block: class entries are links into the device tree,
// and a partition's folder sits inside its disk's folder.
class SysfsTree : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        root_ = dir_.path();
        QDir().mkpath(root_ + "/class/block");
        addDisk("sdb", "1", {"sdb1"});
        addDisk("sda", "0", {"sda1", "sda2"});
        addDisk("sr0", "1", {});
        // The newline after the 0 is how the kernel ends such a file; the other disks do without
        // it, so both forms must be read.
        addDisk("nvme0n1", "0\n", {"nvme0n1p1"});
    }

    // Builds the disk's folder with its removable file, then each partition's folder inside it. A
    // partition gets a "partition" file but no removable file, so its flag can be found only by
    // following the class link and going up to the disk.
    void addDisk(const QString& disk, const QByteArray& removable, const QStringList& parts) {
        const QString folder = root_ + "/devices/pci/block/" + disk;
        QDir().mkpath(folder);
        write(folder + "/removable", removable);
        QFile::link(folder, classEntry(disk));
        for (const QString& part : parts) {
            QDir().mkpath(folder + "/" + part);
            write(folder + "/" + part + "/partition", "1");
            QFile::link(folder + "/" + part, classEntry(part));
        }
    }

    // A failed ASSERT_TRUE returns from this function alone, which therefore has to be void; the
    // calling set-up carries on after it.
    static void write(const QString& path, const QByteArray& text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QString classEntry(const QString& name) const { return root_ + "/class/block/" + name; }
    QString classFolder() const { return root_ + "/class/block"; }

    QTemporaryDir dir_;
    QString root_;
};

TEST_F(SysfsTree, RemovableFlagOfTheDiskOrItsPartition) {
    // sdb1 is true through sdb, its parent folder. The last three name no entry of the tree, and
    // that answers false, not an error.
    const std::pair<const char*, bool> cases[] = {
        {"sdb", true},      {"sdb1", true},       {"sr0", true},  {"sda", false}, {"sda2", false},
        {"nvme0n1", false}, {"nvme0n1p1", false}, {"sdz", false}, {"", false},    {"../sdb", false},
    };
    for (const auto& [name, removable] : cases) {
        EXPECT_EQ(blockDeviceRemovable(QString::fromLatin1(name), classFolder()), removable)
            << name;
    }
}

// Only a path to an existing device node has a kernel name; a source such as overlay, or a node
// that is missing, gives an empty one.
TEST(DriveClassification, KernelNameOfADeviceNode) {
    EXPECT_EQ(kernelDeviceName("/dev/null"), "null");
    EXPECT_EQ(kernelDeviceName("overlay"), "");
    EXPECT_EQ(kernelDeviceName("/dev/no-such-node"), "");
    EXPECT_EQ(kernelDeviceName("tmpfs"), "");
}

TEST(LinuxDrives, TheMachinesVolumesSortedAndWithoutSystemTrees) {
    const std::vector<Volume> volumes = LinuxDrives().volumes();
    ASSERT_FALSE(volumes.empty());  // at least the root file system
    for (std::size_t i = 0; i < volumes.size(); ++i) {
        const Volume& v = volumes[i];
        EXPECT_TRUE(v.displayName.startsWith(v.mountPath + ' ')) << v.displayName.toStdString();
        EXPECT_FALSE(v.mountPath.startsWith("/proc") || v.mountPath.startsWith("/sys") ||
                     v.mountPath.startsWith("/dev/"))
            << v.mountPath.toStdString();
        if (i > 0) {
            // Strictly less, so this checks the order and also that no mount path appears twice.
            EXPECT_LT(volumes[i - 1].mountPath, v.mountPath);
        }
    }
}

}  // namespace
}  // namespace tovix
