#pragma once

#include <QByteArray>
#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <functional>
#include <memory>

namespace tovix {

// Keeps one copy of each distinct picture: pictures with the same pixels
// share them.
class PictureShelf {
  public:
    QPixmap share(const QPixmap& picture);

  private:
    QHash<QByteArray, QPixmap> pictures_;  // by a digest of the pixels
};

// An icon drawn once at each size it is shown at, when it is first shown
// there; from then on the picture is drawn again, exactly the pixels that
// painting the found icon into the same transparent box gives. Nothing of
// the found icon is kept once its first picture is drawn (no theme engine,
// no large picture a style icon is scaled from): a size not drawn before
// asks lookUpAgain for it. Equal pictures are kept once, on the shelf.
// A null icon when found is null.
QIcon RenderedOnDemand(QIcon found, std::function<QIcon()> lookUpAgain,
                       std::shared_ptr<PictureShelf> shelf);

}  // namespace tovix
