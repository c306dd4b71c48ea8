#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "settings/OwnFiles.h"

namespace tovix {

// Drawn icon pictures kept on disk from one run to the next, one file per
// picture (IconPictureFile.h), named by the SHA-256 of its key: whoever
// writes a picture puts into the key everything it was drawn from, so a key
// never names two different pictures by design, and a picture drawn from
// something else is simply another key.
//
// The folder and its parent (TovixLanch/icons below the cache folder) are
// the program's own (settings/OwnFiles.h): made with mode 0700 when the
// first picture is written, and used only while each of them is a real
// folder of the user's with mode 0700; a link in place of either is not
// followed. The folders above are the user's cache folder, taken as they
// are (made 0700 where missing). Every file is opened through the folder
// without following links or blocking, and read only when it is a regular
// file of the user's; anything else in a picture's place (a link, a FIFO,
// a device node, another user's file, an empty folder) is removed, never
// followed, and the picture is a miss. A picture is written as a new file
// (mode 0600) renamed over its name.
//
// Nothing here fails loudly: a folder that cannot be made, written or used,
// a full disk, a file that does not read back as exactly one picture
// (short, another format version, over kLargestFileBytes, not a file) is a
// picture not kept, and the caller draws it as if there were no store.
// Used from the user-interface thread only.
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
    // Something other than a file of ours in its place is removed.
    std::optional<QImage> read(const QByteArray& key);

    // Keeps the picture for the key, replacing what was kept: written to
    // disk by writePending (or when this object goes), not now, so that
    // drawing a page during the start writes nothing.
    void keep(const QByteArray& key, const QImage& picture);
    bool hasPending() const { return !pending_.isEmpty(); }

    // Called whenever a picture is kept, or read back from a file (which
    // its icon checks later): the store's upkeep has work again.
    void setWorkArrived(std::function<void()> arrived) { workArrived_ = std::move(arrived); }

    // Writes the pictures kept since the last call. A picture that cannot
    // be written is dropped (and after a folder that could not be made or
    // used nothing more is tried in this run).
    void writePending();

    // Removes the pictures written longest ago while the folder holds more
    // than kMostFiles of them. Reads the whole folder: not for the start.
    void tidy();

    // Removes what writes cut short left in the folder (the temporary
    // files "<picture's name>.XXXXXX" of a copy that was killed while it
    // wrote), those last changed before beforeNs (FileClockNowNs). Only for
    // the copy of the program that holds the other-copy lock. Returns how
    // many were removed; a folder that is missing or may not be used is
    // left alone.
    static int RemoveLeftoverCopies(const QString& folder, std::int64_t beforeNs);

  private:
    enum class FolderState { NotLooked, Open, Unusable };

    // The file's name in the folder for the key.
    static QByteArray nameOf(const QByteArray& key);
    // The folder's descriptor, opened when first needed (made with Make);
    // -1 while it is missing, and for the rest of the run once it cannot be
    // made or may not be used.
    int openFolder(MissingFolder make);
    bool write(const QByteArray& name, const QImage& picture);

    QString folder_;
    FolderState state_ = FolderState::NotLooked;
    FileDescriptor folderFd_;
    QHash<QByteArray, QImage> pending_;  // by file name
    std::function<void()> workArrived_;
};

}  // namespace tovix
