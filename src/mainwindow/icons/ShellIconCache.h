#pragma once

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "mainwindow/icons/RenderedIcon.h"

namespace tovix {

class IconPictureStore;

// The icons found for paths during one run, each kept until its file
// changes: looking an icon up in the theme, reading a launcher's Icon= and
// rendering the picture happen once per file, not at every page change.
// A file counts as changed when its kind, size, permissions or time stamps
// differ, or when the icon theme is another one. What is kept is the icon
// drawn at the sizes it has been shown at, nothing of what it was found in,
// and files that show the same pictures (every document of a kind, say)
// share them.
//
// With a store, the pictures drawn are kept on disk as well, under a key of
// the file's path, its stamp and the theme's name: a file not seen yet in
// this run whose picture at one of the sizes it is shown at is in the store
// is not looked up at all, and its pictures are checked once later
// (checkOneStoredIcon), since the key cannot see the theme's own files
// change.
class ShellIconCache {
  public:
    using LookUp = std::function<QIcon(const QFileInfo&)>;

    // The icon kept for the file, or what lookUp finds for it (kept from
    // then on, and drawn once per size it is shown at). A path that names
    // nothing gives a null icon and is forgotten.
    QIcon icon(const QFileInfo& file, const LookUp& lookUp);

    // Forgets what was found for the path: the next icon() looks it up (or
    // takes it from the store) again.
    void forget(const QString& absolutePath) { kept_.remove(absolutePath); }

    // Keeps the pictures in the store from now on (not owned; it outlives
    // this cache). shownSizes are the sizes in pixels the icons are drawn
    // at, at a pixel ratio of 1: a picture at one of them in the store
    // stands for the icon.
    void useStore(IconPictureStore* store, QList<int> shownSizes);

    // Checks the pictures of one icon that came from the store, looking it
    // up and drawing it as without a store; a picture that differs replaces
    // the stored one. True when a picture changed (what shows it is to be
    // drawn again). Nothing to check: false.
    bool checkOneStoredIcon();
    // Whether pictures that came from the store wait for their check.
    bool hasUncheckedIcons();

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
    static QByteArray StoreKeyOf(const QString& path, const Stamp& stamp);
    std::shared_ptr<IconPictures> firstUnchecked();

    QHash<QString, Kept> kept_;  // by absolute path
    std::shared_ptr<PictureShelf> shelf_ = std::make_shared<PictureShelf>();
    IconPictureStore* store_ = nullptr;
    QList<int> shownSizes_;
    // The icons kept with the store: the ones whose pictures may come from it.
    QList<std::weak_ptr<IconPictures>> stored_;
};

}  // namespace tovix
