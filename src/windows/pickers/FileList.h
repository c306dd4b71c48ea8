#pragma once

#include <QListWidget>
#include <QString>
#include <optional>

namespace tovix {

class FileSystem;

// The file picker's file list: the files of one folder that match its
// pattern (FilePattern.h: ";"-separated, globbing only), hidden ones left
// out. It starts with the pattern "*" and no folder.
class FileList final : public QListWidget {
    Q_OBJECT
  public:
    explicit FileList(const FileSystem& files, QWidget* parent = nullptr);

    const QString& Folder() const { return folder_; }
    // Lists the files of a folder (none when it cannot be read).
    void SetFolder(const QString& folder);
    // The pattern in force, as it was set.
    const QString& Pattern() const { return pattern_; }
    // Applies a pattern text. False, and the pattern in force stays, when
    // the text is not a usable pattern (it names a folder part).
    bool SetPattern(const QString& pattern);
    // The selected file's name; nothing when no file is selected.
    std::optional<QString> SelectedName() const;
    // Lists the folder again; nothing stays selected.
    void Refresh();

  private:
    const FileSystem& files_;
    QString folder_;
    QString pattern_ = QStringLiteral("*");
};

}  // namespace tovix
