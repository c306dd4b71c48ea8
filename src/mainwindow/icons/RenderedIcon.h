#pragma once

#include <QByteArray>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QPixmap>
#include <functional>
#include <memory>

namespace tovix {

class IconPictureStore;

// Keeps one copy of each distinct picture: pictures with the same pixels
// share them.
class PictureShelf {
  public:
    QPixmap share(const QPixmap& picture);

  private:
    QHash<QByteArray, QPixmap> pictures_;  // by a digest of the pixels
};

// Where an icon's pictures are kept from one run to the next: the store and
// the key of the icon's pictures there (each picture's key adds its size,
// pixel ratio, mode and state). No store: the pictures last for the run.
struct StoredPictures {
    IconPictureStore* store = nullptr;
    QByteArray iconKey;
};

// The pictures of one icon, each drawn once at each size it is shown at,
// when it is first shown there: exactly the pixels that painting the found
// icon into the same transparent square gives. Nothing of the found icon is
// kept once its first picture is drawn (no theme engine, no large picture a
// style icon is scaled from): a size not drawn before is read from the
// store when it is there, else drawn from what lookUpAgain gives. A picture
// drawn is written to the store. Equal pictures are kept once, on the shelf.
class IconPictures {
  public:
    // found may be null when lookUpAgain is to be asked for the first
    // picture not in the store.
    IconPictures(QIcon found, std::function<QIcon()> lookUpAgain,
                 std::shared_ptr<PictureShelf> shelf, StoredPictures stored = {});

    // The picture at the size, drawn, kept or read from the store.
    const QPixmap& picture(int size, qreal ratio, QIcon::Mode mode, QIcon::State state);

    // Takes the picture at the size from the store, without looking the
    // icon up; false when the store has none.
    bool takeStored(int size, qreal ratio, QIcon::Mode mode, QIcon::State state);

    // Whether pictures read from the store wait for their check.
    bool hasUncheckedPictures() const { return !unchecked_.isEmpty(); }

    // Looks the icon up and draws the pictures that were read from the
    // store, once: where one differs (the theme's own files changed under
    // an unchanged key), the drawn one replaces it here and in the store.
    // True when a picture changed.
    bool checkStoredPictures();

    // The icon as found or as looked up again: what is drawn from.
    QIcon source();

  private:
    struct Shown {
        int size;
        qreal ratio;
        QIcon::Mode mode;
        QIcon::State state;
    };
    static quint64 Key(const Shown& shown);
    QByteArray storeKey(const Shown& shown) const;
    QPixmap draw(const QIcon& icon, const Shown& shown) const;

    QIcon found_;  // until the first picture is drawn
    std::function<QIcon()> lookUpAgain_;
    std::shared_ptr<PictureShelf> shelf_;
    StoredPictures stored_;
    QHash<quint64, QPixmap> drawn_;  // by size, pixel ratio, mode and state
    QList<Shown> unchecked_;         // read from the store, not yet checked
};

// The icon drawn from the pictures: a square the size of a picture copies
// it (IconPictures::picture); any other box paints the icon looked up.
QIcon IconOf(std::shared_ptr<IconPictures> pictures);

// The pictures of an icon: taken from the store when it holds one at one of
// shownSizes (at a pixel ratio of 1), without looking the icon up; else
// drawn from what lookUp finds. Nothing when it is not in the store and
// lookUp finds a null icon.
std::shared_ptr<IconPictures> StoredOrFound(const std::function<QIcon()>& lookUp,
                                            std::shared_ptr<PictureShelf> shelf,
                                            const StoredPictures& stored,
                                            const QList<int>& shownSizes);

// An icon drawn on demand from found, with no store. A null icon when found
// is null.
QIcon RenderedOnDemand(QIcon found, std::function<QIcon()> lookUpAgain,
                       std::shared_ptr<PictureShelf> shelf);

}  // namespace tovix
