#pragma once

#include <QString>
#include <map>
#include <set>

#include "platform/FileSystem.h"

namespace tovix {

// A file system made of a table of paths. Adding a file or folder adds its
// parent folders. Windows-style paths ("C:\TOOLS\grep.exe", compared without
// regard to letter case, a trailing "." on a name ignored) or POSIX paths
// ("/opt/tool"), chosen at construction. Relative paths are taken from the
// current folder.
class FakeFileSystem final : public FileSystem {
  public:
    enum class Style { Posix, Windows };

    explicit FakeFileSystem(Style style = Style::Posix);

    void addFile(const QString& path, bool executable = false);
    void addFolder(const QString& path);
    void remove(const QString& path);
    // The folder lists as empty, as an unreadable one does.
    void makeUnreadable(const QString& path);

    bool exists(const QString& path) const override;
    bool isFile(const QString& path) const override;
    bool isDirectory(const QString& path) const override;
    bool isExecutableFile(const QString& path) const override;
    std::optional<qint64> fileSize(const QString& path) const override;
    std::vector<Entry> listDirectory(const QString& path) const override;

    // A current folder the kernel has no text for (its name is not UTF-8):
    // currentFolder() answers empty, relative paths still reach it.
    bool currentFolderUnnamed = false;

    QString currentFolder() const override { return currentFolderUnnamed ? QString() : current_; }
    bool setCurrentFolder(const QString& path) override;
    bool makeFolder(const QString& path) override;

    // Calls of the folder test, in order, and how many listings were made.
    std::vector<QString> setCurrentFolderCalls;
    mutable int listings = 0;

  private:
    struct Node {
        QString path;  // as added, normalised separators
        bool isDirectory = false;
        bool executable = false;
    };

    QChar separator() const { return style_ == Style::Windows ? u'\\' : u'/'; }
    bool isAbsolute(const QString& path) const;
    // The absolute path with separators collapsed and no trailing one
    // (except at a root), "." and ".." resolved.
    QString absolute(const QString& path) const;
    QString key(const QString& absolutePath) const;
    QString parentOf(const QString& absolutePath) const;
    const Node* find(const QString& path) const;
    void addNode(const QString& path, bool isDirectory, bool executable);

    Style style_;
    QString current_;
    std::map<QString, Node> nodes_;
    std::set<QString> unreadable_;
};

}  // namespace tovix
