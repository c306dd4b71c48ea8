#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QString>
#include <optional>

namespace tovix {

// Drawn icon pictures kept on disk from one run to the next, one file per
// picture (IconPictureFile.h), named by the SHA-256 of its key: whoever
// writes a picture puts into the key everything it was drawn from, so a key
// never names two different pictures by design, and a picture drawn from
// something else is simply another key. The folder and its parents are
// made when the first picture is written, readable by the user alone
// (0700), each file written whole (QSaveFile) and readable by the user
// alone (0600).
//
// Nothing here fails loudly: a folder that cannot be made or written, a
// full disk, a file that does not read back as exactly one picture (short,
// another format version, over kLargestFileBytes, not a file) is a picture
// not kept, and the caller draws it as if there were no store. Used from
// the user-interface thread only.
class IconPictureStore {
  public:
    // A file is never read when it is larger than this.
    static constexpr qint64 kLargestFileBytes = 1024 * 1024;
    // The folder keeps at most this many pictures; tidy() removes the ones
    // written longest ago beyond it.
    static constexpr int kMostFiles = 2000;

    explicit IconPictureStore(QString folder);
    // Writes what is still pending.
    ~IconPictureStore();
    IconPictureStore(const IconPictureStore&) = delete;
    IconPictureStore& operator=(const IconPictureStore&) = delete;

    // $XDG_CACHE_HOME/TovixLanch/icons, or nothing when the system names no
    // cache folder.
    static QString DefaultFolder();

    const QString& folder() const { return folder_; }

    // The picture kept for the key, with its device pixel ratio (a pending
    // one included); nothing when there is none that reads back whole.
    std::optional<QImage> read(const QByteArray& key) const;

    // Keeps the picture for the key, replacing what was kept: written to
    // disk by writePending (or when this object goes), not now, so that
    // drawing a page during the start writes nothing.
    void keep(const QByteArray& key, const QImage& picture);
    bool hasPending() const { return !pending_.isEmpty(); }

    // Writes the pictures kept since the last call. A picture that cannot
    // be written is dropped (and after a folder that could not be made
    // nothing more is tried in this run).
    void writePending();

    // Removes the pictures written longest ago while the folder holds more
    // than kMostFiles of them. Reads the whole folder: not for the start.
    void tidy();

  private:
    QString pathOf(const QByteArray& key) const;
    bool makeFolder();
    bool write(const QString& path, const QImage& picture);

    QString folder_;
    bool folderMade_ = false;
    bool unusable_ = false;
    QHash<QString, QImage> pending_;  // by file path
};

}  // namespace tovix
