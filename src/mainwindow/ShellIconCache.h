#pragma once

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QIcon>
#include <QString>
#include <functional>
#include <vector>

namespace tovix {

// The icons found for paths during one run, each kept until its file
// changes: looking an icon up in the theme, reading a launcher's Icon= and
// rendering the picture happen once per file, not at every page change.
// A file counts as changed when its kind, size, permissions or time stamps
// differ, or when the icon theme is another one. What is kept is the icon
// drawn at the sizes it is shown at, nothing of what it was found in, and
// files that show the same pictures (every document of a kind, say) share
// one icon.
class ShellIconCache {
  public:
    using LookUp = std::function<QIcon(const QFileInfo&)>;

    // sizes: the sizes in pixels the icons are drawn at.
    explicit ShellIconCache(std::vector<int> sizes) : sizes_(std::move(sizes)) {}

    // The icon kept for the file, or what lookUp finds for it drawn at the
    // sizes (kept from then on). A path that names nothing gives a null icon
    // and is forgotten.
    QIcon icon(const QFileInfo& file, const LookUp& lookUp);

  private:
    struct Stamp {
        bool isDir = false;
        bool isExecutable = false;
        qint64 size = -1;
        QDateTime modified;
        QDateTime changed;
        QString theme;
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };
    struct Kept {
        Stamp stamp;
        QIcon icon;
    };
    static Stamp StampOf(const QFileInfo& file);

    std::vector<int> sizes_;
    QHash<QString, Kept> kept_;          // by absolute path
    QHash<QByteArray, QIcon> pictures_;  // by the pictures' fingerprint
};

}  // namespace tovix
