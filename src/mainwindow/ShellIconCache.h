#pragma once

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QIcon>
#include <QString>
#include <functional>
#include <memory>

#include "mainwindow/RenderedIcon.h"

namespace tovix {

// The icons found for paths during one run, each kept until its file
// changes: looking an icon up in the theme, reading a launcher's Icon= and
// rendering the picture happen once per file, not at every page change.
// A file counts as changed when its kind, size, permissions or time stamps
// differ, or when the icon theme is another one. What is kept is the icon
// drawn at the sizes it has been shown at, nothing of what it was found in,
// and files that show the same pictures (every document of a kind, say)
// share them.
class ShellIconCache {
  public:
    using LookUp = std::function<QIcon(const QFileInfo&)>;

    // The icon kept for the file, or what lookUp finds for it (kept from
    // then on, and drawn once per size it is shown at). A path that names
    // nothing gives a null icon and is forgotten.
    QIcon icon(const QFileInfo& file, const LookUp& lookUp);

    // Where the pictures of these icons are shared; for other icons drawn
    // the same way.
    const std::shared_ptr<PictureShelf>& shelf() const { return shelf_; }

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

    QHash<QString, Kept> kept_;  // by absolute path
    std::shared_ptr<PictureShelf> shelf_ = std::make_shared<PictureShelf>();
};

}  // namespace tovix
