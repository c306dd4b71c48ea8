/*
 * Declares the Linux implementation of the FileSystem interface: const queries that tell what a
 * path names, how large a file is and what a folder holds, and non-const calls that set the
 * current folder or make one.
 */
#pragma once

#include "platform/FileSystem.h"

namespace tovix {

class LinuxFileSystem final : public FileSystem {
  public:
    bool exists(const QString& path) const override;
    bool isFile(const QString& path) const override;
    bool isDirectory(const QString& path) const override;
    bool isExecutableFile(const QString& path) const override;
    std::optional<qint64> fileSize(const QString& path) const override;
    std::vector<Entry> listDirectory(const QString& path) const override;
    std::vector<Entry> listDirectoryInAnyOrder(const QString& path) const override;

    QString currentFolder() const override;
    bool setCurrentFolder(const QString& path) override;
    bool makeFolder(const QString& path) override;
};

}  // namespace tovix
