#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/FileSystem.h"

namespace tovix {

// The rows of a file list: one name each, drawn only when it comes into
// sight, so a folder of a few hundred thousand files costs its listing
// and one sort, not a widget item per file.
class FileNamesModel final : public QAbstractListModel {
    Q_OBJECT
  public:
    using QAbstractListModel::QAbstractListModel;

    void setNames(QStringList names);
    const QStringList& names() const { return names_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  private:
    QStringList names_;
};

// The file picker's file list: the files of one folder that match its
// pattern (FilePattern.h: ";"-separated, globbing only), hidden ones left
// out. It starts with the pattern "*" and no folder. The folder's files are
// listed and sorted once when the folder is set (or refreshed); a new
// pattern only picks among them.
class FileList final : public QListView {
    Q_OBJECT
  public:
    explicit FileList(const FileSystem& files, QWidget* parent = nullptr);

    const QString& Folder() const { return folder_; }
    // Lists the files of a folder (none when it cannot be read), from its
    // entries when the caller has just listed them.
    void SetFolder(const QString& folder,
                   std::optional<std::vector<FileSystem::Entry>> entries = std::nullopt);
    // The pattern in force, as it was set.
    const QString& Pattern() const { return pattern_; }
    // Applies a pattern text. False, and the pattern in force stays, when
    // the text is not a usable pattern (it names a folder part).
    bool SetPattern(const QString& pattern);
    // The selected file's name; nothing when no file is selected.
    std::optional<QString> SelectedName() const;
    // Lists the folder again; nothing stays selected.
    void Refresh();

    // The names shown, in their order.
    const QStringList& Names() const { return model_.names(); }
    // The row showing the name; an invalid index when none does.
    QModelIndex IndexOf(const QString& name) const;
    // Makes the name's row the current and selected one; false when no
    // row shows it.
    bool SelectName(const QString& name);

  Q_SIGNALS:
    // The selection changed (a file selected, or none any more).
    void itemSelectionChanged();
    // A file was double-clicked.
    void nameDoubleClicked();

  private:
    void ShowMatching();

    const FileSystem& files_;
    FileNamesModel model_;
    QString folder_;
    QString pattern_ = QStringLiteral("*");
    // The folder's visible files, sorted.
    QStringList sortedFiles_;
};

}  // namespace tovix
