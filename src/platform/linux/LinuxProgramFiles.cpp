/*
 * Lists the names of the programs in one folder. Each directory entry passes through ever costlier
 * tests, from its reported type to its real status, execute permission and text form, and the
 * survivors are returned sorted. A folder that cannot be opened gives an empty list, just like one
 * without programs.
 */
#include "platform/linux/LinuxProgramFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <memory>

namespace tovix {

namespace {

struct DirectoryClose {
    void operator()(DIR* directory) const { ::closedir(directory); }
};

}  // namespace

QStringList LinuxProgramFiles::ProgramsIn(const QString& folder) const {
    QStringList names;
    const QByteArray native = QFile::encodeName(folder);
    // A NUL would end the C string early and open a different, shorter path.
    if (native.isEmpty() || native.contains('\0')) {
        return names;
    }
    const int descriptor = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return names;
    }
    // The directory stream owns the descriptor from here on.
    const std::unique_ptr<DIR, DirectoryClose> directory(::fdopendir(descriptor));
    if (!directory) {
        ::close(descriptor);
        return names;
    }
    const int at = ::dirfd(directory.get());
    while (const dirent* entry = ::readdir(directory.get())) {
        const QByteArray name(entry->d_name);
        if (name.startsWith('.') && (name == "." || name == "..")) {
            continue;
        }
        // Links and unknown types go on to fstatat, since a link may lead to a program and some
        // file systems report no type.
        if (entry->d_type != DT_REG && entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN) {
            continue;
        }
        struct stat status {};
        // Flag 0 follows links, so a link to a program is listed under the link's own name and a
        // dangling one drops out.
        if (::fstatat(at, entry->d_name, &status, 0) != 0 || !S_ISREG(status.st_mode) ||
            ::faccessat(at, entry->d_name, X_OK, AT_EACCESS) != 0) {
            continue;
        }
        const QString text = QFile::decodeName(name);
        if (QFile::encodeName(text) != name) {
            continue;  // not valid text: it could not be named back
        }
        names.append(text);
    }
    names.sort();
    return names;
}

}  // namespace tovix
