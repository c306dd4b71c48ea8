#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace tovix {

// File-system tests and listings. Paths are absolute or relative to the
// process's current folder, exactly as the caller passes them. Names are
// bytes on Linux: only a name that survives the way through text
// (platform/NativeName.h) is ever listed or answered; a path that does not
// names nothing here (no file, no folder, cannot be entered or made).
class FileSystem {
  public:
    struct Entry {
        QString name;  // the entry's own name, no folder part
        bool isDirectory = false;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    virtual ~FileSystem() = default;

    virtual bool exists(const QString& path) const = 0;
    // A regular file (symbolic links followed).
    virtual bool isFile(const QString& path) const = 0;
    virtual bool isDirectory(const QString& path) const = 0;
    // A regular file the user may execute.
    virtual bool isExecutableFile(const QString& path) const = 0;
    virtual std::optional<qint64> fileSize(const QString& path) const = 0;
    // The entries of a folder without "." and "..", sorted by name so that
    // every walk over them is reproducible. Empty when it cannot be read.
    // An entry whose name is not UTF-8 is left out: no text names it, and
    // the text it would be shown as names another file.
    virtual std::vector<Entry> listDirectory(const QString& path) const = 0;
    // The same entries in no particular order, for a caller that sorts
    // them its own way (a large folder's listing then costs no sort that
    // is thrown away).
    virtual std::vector<Entry> listDirectoryInAnyOrder(const QString& path) const {
        return listDirectory(path);
    }

    // The process's current folder; empty when it has gone or its name is
    // not UTF-8.
    virtual QString currentFolder() const = 0;
    virtual bool setCurrentFolder(const QString& path) = 0;
    virtual bool makeFolder(const QString& path) = 0;
};

}  // namespace tovix
