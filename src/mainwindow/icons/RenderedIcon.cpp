/*
 * Draws icons into square pictures on demand and hands them out through a QIcon. The engine asks
 * IconPictures for a picture, which looks in its own table, then in the store, and last draws from
 * the icon; the shelf makes equal pictures share memory. Pictures from the store are shown at once
 * and noted, and checkStoredPictures later draws them again and replaces those that differ. Clones
 * of an engine share one IconPictures, so a replacement shows in all of them when they next paint.
 */
#include "mainwindow/icons/RenderedIcon.h"

#include <QCryptographicHash>
#include <QIconEngine>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <utility>

#include "mainwindow/icons/IconPictureStore.h"

namespace tovix {

QPixmap PictureShelf::share(const QPixmap& picture) {
    const QImage pixels = picture.toImage();
    QCryptographicHash digest(QCryptographicHash::Sha1);
    digest.addData(
        QByteArrayView(reinterpret_cast<const char*>(pixels.constBits()), pixels.sizeInBytes()));
    // The pixels alone are not enough: transparent pictures of 16 by 64 and 32 by 32 have the same
    // bytes. The ratio counts as well, since it decides how large the picture is shown.
    digest.addData(QByteArray::number(picture.width()) + 'x' +
                   QByteArray::number(picture.height()) + '@' +
                   QByteArray::number(picture.devicePixelRatio()));
    const QByteArray key = digest.result();
    auto found = pictures_.constFind(key);
    if (found == pictures_.constEnd()) {
        found = pictures_.insert(key, picture);
    }
    return *found;
}

IconPictures::IconPictures(QIcon found, std::function<QIcon()> lookUpAgain,
                           std::shared_ptr<PictureShelf> shelf, StoredPictures stored)
    : found_(std::move(found)),
      lookUpAgain_(std::move(lookUpAgain)),
      shelf_(std::move(shelf)),
      stored_(std::move(stored)) {}

quint64 IconPictures::Key(const Shown& shown) {
    // Size from bit 32, ratio in hundredths from bit 8, mode from bit 1, state in bit 0. Size 16
    // at 1.25, Normal and Off, gives 16 << 32 | 125 << 8 | 0 << 1 | 1.
    return quint64(quint32(shown.size)) << 32 | quint64(quint32(qRound(shown.ratio * 100))) << 8 |
           quint64(shown.mode) << 1 | quint64(shown.state);
}

QByteArray IconPictures::storeKey(const Shown& shown) const {
    // With 17 significant digits two different ratios give different text, so each has its own
    // stored picture.
    return stored_.iconKey + "\nsize " + QByteArray::number(shown.size) + " ratio " +
           QByteArray::number(shown.ratio, 'g', 17) + " mode " +
           QByteArray::number(int(shown.mode)) + " state " + QByteArray::number(int(shown.state));
}

QIcon IconPictures::source() {
    // The found icon is handed out once and let go; later calls ask lookUpAgain_, and without one
    // they get a null icon.
    if (!found_.isNull()) {
        return std::exchange(found_, QIcon());
    }
    return lookUpAgain_ ? lookUpAgain_() : QIcon();
}

// The icon painted into a transparent square of the size, as it would be
// painted into any other transparent box.
QPixmap IconPictures::draw(const QIcon& icon, const Shown& shown) const {
    // Size 16 at a ratio of 1.25 gives 20 pixels. With the ratio set on the pixmap, the painter
    // still works in a square of 16 by 16.
    const int physical = qRound(shown.size * shown.ratio);
    QPixmap rendered(physical, physical);
    rendered.setDevicePixelRatio(shown.ratio);
    // A new QPixmap has undefined contents, which would show through wherever the icon paints
    // nothing.
    rendered.fill(Qt::transparent);
    QPainter painter(&rendered);
    icon.paint(&painter, QRect(0, 0, shown.size, shown.size), Qt::AlignCenter, shown.mode,
               shown.state);
    painter.end();
    return rendered;
}

bool IconPictures::takeStored(int size, qreal ratio, QIcon::Mode mode, QIcon::State state) {
    const Shown shown{size, ratio, mode, state};
    const quint64 key = Key(shown);
    if (drawn_.contains(key)) {
        return true;
    }
    if (!stored_.store) {
        return false;
    }
    const std::optional<QImage> kept = stored_.store->read(storeKey(shown));
    // Only a picture of exactly the pixels and ratio asked for is taken. The ratio can be compared
    // with != because the file holds it bit for bit.
    const int physical = qRound(size * ratio);
    if (!kept || kept->width() != physical || kept->height() != physical ||
        kept->devicePixelRatio() != ratio) {
        return false;
    }
    drawn_.insert(key, shelf_->share(QPixmap::fromImage(*kept)));
    unchecked_.append(shown);
    return true;
}

// The reference points into drawn_ and may not outlast the next insertion there, so callers use or
// copy it at once.
const QPixmap& IconPictures::picture(int size, qreal ratio, QIcon::Mode mode, QIcon::State state) {
    const Shown shown{size, ratio, mode, state};
    const quint64 key = Key(shown);
    auto known = drawn_.constFind(key);
    if (known == drawn_.constEnd() && takeStored(size, ratio, mode, state)) {
        known = drawn_.constFind(key);
    }
    if (known == drawn_.constEnd()) {
        const QPixmap rendered = draw(source(), shown);
        if (stored_.store) {
            stored_.store->keep(storeKey(shown), rendered.toImage());
        }
        known = drawn_.insert(key, shelf_->share(rendered));
    }
    return *known;
}

bool IconPictures::checkStoredPictures() {
    if (unchecked_.isEmpty()) {
        return false;
    }
    // Emptied before the lookup, so each picture is checked once, even if the icon is not found
    // now and the stored pictures stay.
    const QList<Shown> unchecked = std::exchange(unchecked_, {});
    const QIcon fresh = source();
    if (fresh.isNull()) {
        return false;
    }
    bool changed = false;
    for (const Shown& shown : unchecked) {
        const QPixmap rendered = draw(fresh, shown);
        // Both sides are brought to one format, because images in different formats can compare
        // unequal though they look the same.
        const QImage now = rendered.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // The entry exists already: takeStored fills drawn_ before it adds to unchecked_.
        QPixmap& kept = drawn_[Key(shown)];
        if (kept.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied) == now) {
            continue;
        }
        kept = shelf_->share(rendered);
        if (stored_.store) {
            stored_.store->keep(storeKey(shown), now);
        }
        changed = true;
    }
    return changed;
}

namespace {

class RenderedOnDemandEngine final : public QIconEngine {
  public:
    explicit RenderedOnDemandEngine(std::shared_ptr<IconPictures> pictures)
        : pictures_(std::move(pictures)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        if (rect.width() != rect.height() || rect.isEmpty()) {
            // Other shapes are painted straight from the icon and not remembered; each such paint
            // uses up the found icon or looks it up again.
            pictures_->source().paint(painter, rect, Qt::AlignCenter, mode, state);
            return;
        }
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        painter->drawPixmap(rect.topLeft(), pictures_->picture(rect.width(), ratio, mode, state));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        if (size.width() != size.height() || size.isEmpty()) {
            return pictures_->source().pixmap(size, mode, state);
        }
        return pictures_->picture(size.width(), 1.0, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    bool isNull() override { return false; }
    QIconEngine* clone() const override { return new RenderedOnDemandEngine(pictures_); }
    QString key() const override { return QStringLiteral("RenderedOnDemand"); }

  private:
    std::shared_ptr<IconPictures> pictures_;
};

}  // namespace

// The pictures must not be null, as the engine uses them unchecked. The QIcon takes ownership of
// the engine.
QIcon IconOf(std::shared_ptr<IconPictures> pictures) {
    return QIcon(new RenderedOnDemandEngine(std::move(pictures)));
}

std::shared_ptr<IconPictures> StoredOrFound(const std::function<QIcon()>& lookUp,
                                            std::shared_ptr<PictureShelf> shelf,
                                            const StoredPictures& stored,
                                            const QList<int>& shownSizes) {
    // Made with a null icon, so the lookup waits until a picture has to be drawn or checked.
    auto pictures = std::make_shared<IconPictures>(QIcon(), lookUp, shelf, stored);
    bool fromStore = false;
    for (int size : shownSizes) {
        // takeStored stands before the ||, so the sizes after the first hit are tried as well.
        fromStore = pictures->takeStored(size, 1.0, QIcon::Normal, QIcon::Off) || fromStore;
    }
    if (fromStore) {
        return pictures;
    }
    QIcon found = lookUp();
    if (found.isNull()) {
        return nullptr;
    }
    return std::make_shared<IconPictures>(std::move(found), lookUp, std::move(shelf), stored);
}

QIcon RenderedOnDemand(QIcon found, std::function<QIcon()> lookUpAgain,
                       std::shared_ptr<PictureShelf> shelf) {
    if (found.isNull()) {
        return QIcon();
    }
    return IconOf(
        std::make_shared<IconPictures>(std::move(found), std::move(lookUpAgain), std::move(shelf)));
}

}  // namespace tovix
