/*
 * Turns mounted file systems into entries of a drive list. parseMountTable splits the mount
 * table's text into entries; classifyMount then judges one mount by its MountFacts and either
 * names a kind or leaves it out, and driveDisplayText builds the caption from the same facts and
 * that kind. GVfs shares take a path of their own, from holdsGvfsShares to gvfsShareVolume. The
 * name kernelDeviceName finds is the one blockDeviceRemovable looks up in sysfs. Those two read
 * the file system; the rest work on their arguments alone.
 */
#include "platform/linux/DriveClassification.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

#include "platform/NativeName.h"

namespace tovix {

namespace {

// Compares whole names, case and all, which is why a type with two spellings, such as "sshfs" and
// "fuse.sshfs", stands in a list twice.
bool isOneOf(const QByteArray& type, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&](const char* name) { return type == name; });
}

bool isPseudoFileSystem(const QByteArray& type) {
    return isOneOf(type,
                   {"proc",       "sysfs",     "devtmpfs",  "devpts",     "cgroup",      "cgroup2",
                    "securityfs", "pstore",    "debugfs",   "tracefs",    "configfs",    "fusectl",
                    "mqueue",     "hugetlbfs", "bpf",       "autofs",     "binfmt_misc", "efivarfs",
                    "rpc_pipefs", "nsfs",      "selinuxfs", "fuse.portal"});
}

bool isNetworkFileSystem(const QByteArray& type) {
    return isOneOf(type, {"nfs", "nfs4", "cifs", "smb3", "smbfs", "sshfs", "fuse.sshfs", "gvfs",
                          "fuse.gvfsd-fuse"});
}

// The slash added before the prefix test keeps siblings apart: "/run" covers "/run/media" but not
// "/runtime". The folder must therefore come without a slash at its end.
bool isUnder(const QString& path, const QString& folder) {
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

bool isSystemTree(const QString& path) {
    return isUnder(path, QStringLiteral("/proc")) || isUnder(path, QStringLiteral("/sys")) ||
           isUnder(path, QStringLiteral("/dev")) || isUnder(path, QStringLiteral("/run"));
}

// Matches the FUSE folder itself, as in "/run/user/1000/gvfs", and no folder inside it.
bool isGvfsFolder(const QString& path) {
    static const QRegularExpression gvfs(QStringLiteral("^/run/user/[0-9]+/gvfs$"));
    return gvfs.match(path).hasMatch();
}

// The place counts as much as the flag: a disk that does not report itself as removable is still
// taken as such when mounted below /media or /run/media.
bool isRemovableMedia(const MountFacts& mount) {
    return mount.removableDevice || isUnder(mount.rootPath, QStringLiteral("/media")) ||
           isUnder(mount.rootPath, QStringLiteral("/run/media"));
}

// A field of the mount table with its octal escapes ("\040") decoded.
QByteArray unescapedField(const QByteArray& field) {
    QByteArray text;
    text.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const auto isOctal = [&](qsizetype at) {
            return at < field.size() && field[at] >= '0' && field[at] <= '7';
        };
        // Needs three octal digits within the field; a backslash without them is copied as it
        // stands. "\040" gives 0*64 + 4*8 + 0 = 32, a blank.
        if (field[i] == '\\' && isOctal(i + 1) && isOctal(i + 2) && isOctal(i + 3)) {
            text.append(static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                          (field[i + 3] - '0')));
            // Skips the three digits; the loop's own step passes the backslash.
            i += 3;
        } else {
            text.append(field[i]);
        }
    }
    return text;
}

}  // namespace

std::vector<MountEntry> parseMountTable(const QByteArray& text) {
    std::vector<MountEntry> entries;
    for (const QByteArray& line : text.split('\n')) {
        // Splitting must come before decoding, since a blank inside a mount path is still "\040"
        // here and would otherwise cut the path in two.
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 3 || fields[0].isEmpty()) {
            continue;
        }
        // A mount folder whose name is not UTF-8 has no text that names it.
        std::optional<QString> rootPath = DecodeNativeName(unescapedField(fields[1]));
        if (!rootPath) {
            continue;
        }
        entries.push_back(
            {unescapedField(fields[0]), std::move(*rootPath), unescapedField(fields[2])});
    }
    return entries;
}

// The order of the tests decides where several fit: an iso9660 disc below /media is a CdRom, not
// Removable, and a network share mounted there is Network.
std::optional<DriveKind> classifyMount(const MountFacts& mount) {
    const QByteArray& type = mount.fileSystemType;
    if (mount.rootPath.isEmpty() || isPseudoFileSystem(type)) {
        return std::nullopt;
    }
    const bool network = isNetworkFileSystem(type);
    // Two places below /run get through: /run/media with what it holds, and the gvfs folder, but
    // the latter only with a network type. A tmpfs on /run/lock ends here, while one on /tmp goes
    // on to become a RamDisk.
    if (isSystemTree(mount.rootPath) && !isUnder(mount.rootPath, QStringLiteral("/run/media")) &&
        !(network && isGvfsFolder(mount.rootPath))) {
        return std::nullopt;
    }
    if (isOneOf(type, {"iso9660", "udf"})) {
        return DriveKind::CdRom;
    }
    if (network) {
        return DriveKind::Network;
    }
    if (isOneOf(type, {"tmpfs", "ramfs"})) {
        return DriveKind::RamDisk;
    }
    if (isRemovableMedia(mount)) {
        return DriveKind::Removable;
    }
    return DriveKind::HardDisk;
}

QString driveDisplayText(const MountFacts& mount, DriveKind kind) {
    switch (kind) {
        case DriveKind::Removable:
            return mount.rootPath + QLatin1Char(' ') + mount.displayName;
        case DriveKind::HardDisk:
            return mount.rootPath + QStringLiteral(" HardDisk");
        case DriveKind::Network:
            return mount.rootPath + QStringLiteral(" Network Drive");
        case DriveKind::CdRom:
            return mount.rootPath + QStringLiteral(" CD-ROM Drive");
        case DriveKind::RamDisk:
            return mount.rootPath + QStringLiteral(" RAM Disk");
    }
    // Reached only by a value outside the enumerators, as each case above returns.
    return mount.rootPath;
}

bool holdsGvfsShares(const MountFacts& mount) {
    return mount.fileSystemType == "fuse.gvfsd-fuse";
}

Volume gvfsShareVolume(const QString& fuseRoot, const QString& shareFolder) {
    MountFacts share;
    share.rootPath = fuseRoot.endsWith(QLatin1Char('/'))
                         ? fuseRoot + shareFolder
                         : fuseRoot + QLatin1Char('/') + shareFolder;
    share.displayName = share.rootPath;
    return {share.rootPath, driveDisplayText(share, DriveKind::Network), DriveKind::Network};
}

QString kernelDeviceName(const QString& devicePath) {
    if (!devicePath.startsWith(QLatin1String("/dev/"))) {
        return {};
    }
    // /dev/disk/by-label/... and /dev/mapper/... are links to the node.
    const QString node = QFileInfo(devicePath).canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist, so a dangling link also ends in
    // an empty name.
    return node.startsWith(QLatin1String("/dev/")) ? QFileInfo(node).fileName() : QString();
}

bool blockDeviceRemovable(const QString& kernelName, const QString& sysClassBlock) {
    // A slash would let the name lead out of sysClassBlock.
    if (kernelName.isEmpty() || kernelName.contains(QLatin1Char('/'))) {
        return false;
    }
    // The entries of /sys/class/block are links into the device tree. Only the resolved path has
    // the disk as a partition's parent: ".../block/sdb/sdb1" lies in ".../block/sdb".
    const QString entry =
        QFileInfo(sysClassBlock + QLatin1Char('/') + kernelName).canonicalFilePath();
    if (entry.isEmpty()) {
        return false;
    }
    // A partition has no flag of its own; its disk is the folder above it.
    QString disk = entry;
    if (QFileInfo::exists(entry + QStringLiteral("/partition"))) {
        disk = QFileInfo(entry).absolutePath();
    }
    QFile flag(disk + QStringLiteral("/removable"));
    if (!flag.open(QIODevice::ReadOnly)) {
        return false;
    }
    // The kernel ends the value with a newline, hence the trimming. A flag that cannot be read has
    // already counted as not removable.
    return flag.readAll().trimmed() == "1";
}

}  // namespace tovix
