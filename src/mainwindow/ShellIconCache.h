#pragma once

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QIcon>
#include <QString>
#include <functional>

namespace tovix {

// The icons found for paths during one run, each kept until its file
// changes: looking an icon up in the theme, reading a launcher's Icon= and
// rendering the picture happen once per file, not at every page change.
// A file counts as changed when its kind, size, permissions or time stamps
// differ, or when the icon theme is another one. Files that show the same
// icon (every document of a kind, say) share one rendering of it.
class ShellIconCache {
  public:
    using LookUp = std::function<QIcon(const QFileInfo&)>;

    // The icon kept for the file, or what lookUp finds for it (kept from
    // then on), rendered once per size it is drawn at. A path that names
    // nothing gives a null icon and is forgotten.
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

    QHash<QString, Kept> kept_;         // by absolute path
    QHash<qint64, QIcon> renderings_;  // by the found icon's cache key
};

}  // namespace tovix
