#pragma once

#include <QString>
#include <QTreeWidget>
#include <optional>
#include <vector>

#include "platform/FileSystem.h"

namespace tovix {

class FileSystem;

// The pickers' folder list: the current folder with every folder above it
// (open folders, the root first, each indented below the one above) and
// its subfolders (closed folders), hidden ones left out. A double click or
// Enter on a row makes that folder the current one; a single click only
// selects it.
class FolderList final : public QTreeWidget {
    Q_OBJECT
  public:
    explicit FolderList(const FileSystem& files, QWidget* parent = nullptr);

    // The current folder: absolute, cleaned, without a trailing "/" (the
    // root is "/"); empty until a path was set.
    const QString& Path() const { return path_; }
    // Makes an absolute folder the current one and lists it. False, and
    // nothing changes, when it is no folder. pathChanged() follows when the
    // current folder changed.
    bool SetPath(const QString& path);
    // Lists the current folder again.
    void Refresh();

    // Keeps each listing of the current folder for one TakeListing, so
    // that a file list beside this one does not read the folder again.
    void KeepListing(bool keep) { keepListing_ = keep; }
    // The entries of the current folder as last listed; nothing when they
    // were not kept or have been taken.
    std::optional<std::vector<FileSystem::Entry>> TakeListing();

    // The row that stands for a folder; nullptr when none does.
    QTreeWidgetItem* RowOf(const QString& path) const;
    // The folder a row stands for.
    static QString FolderOf(const QTreeWidgetItem* row);

  Q_SIGNALS:
    void pathChanged(const QString& path);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void Enter(const QTreeWidgetItem* row);

    const FileSystem& files_;
    QString path_;
    bool keepListing_ = false;
    std::optional<std::vector<FileSystem::Entry>> listing_;
};

}  // namespace tovix
