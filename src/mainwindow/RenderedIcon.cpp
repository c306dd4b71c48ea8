#include "mainwindow/RenderedIcon.h"

#include <QCryptographicHash>
#include <QIconEngine>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <utility>

namespace tovix {

QPixmap PictureShelf::share(const QPixmap& picture) {
    const QImage pixels = picture.toImage();
    QCryptographicHash digest(QCryptographicHash::Sha1);
    digest.addData(QByteArrayView(reinterpret_cast<const char*>(pixels.constBits()),
                                  pixels.sizeInBytes()));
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

namespace {

struct Pictures {
    QIcon found;  // until the first picture is drawn
    std::function<QIcon()> lookUpAgain;
    std::shared_ptr<PictureShelf> shelf;
    QHash<quint64, QPixmap> drawn;  // by size, pixel ratio, mode and state

    static quint64 Key(int size, qreal ratio, QIcon::Mode mode, QIcon::State state) {
        return quint64(quint32(size)) << 32 | quint64(quint32(qRound(ratio * 100))) << 8 |
               quint64(mode) << 1 | quint64(state);
    }

    QIcon source() {
        if (!found.isNull()) {
            return std::exchange(found, QIcon());
        }
        return lookUpAgain ? lookUpAgain() : QIcon();
    }

    // The icon painted into a transparent square of the size, as it would be
    // painted into any other transparent box.
    const QPixmap& picture(int size, qreal ratio, QIcon::Mode mode, QIcon::State state) {
        const quint64 key = Key(size, ratio, mode, state);
        auto known = drawn.constFind(key);
        if (known == drawn.constEnd()) {
            const int physical = qRound(size * ratio);
            QPixmap rendered(physical, physical);
            rendered.setDevicePixelRatio(ratio);
            rendered.fill(Qt::transparent);
            QPainter painter(&rendered);
            source().paint(&painter, QRect(0, 0, size, size), Qt::AlignCenter, mode, state);
            painter.end();
            known = drawn.insert(key, shelf->share(rendered));
        }
        return *known;
    }
};

class RenderedOnDemandEngine final : public QIconEngine {
  public:
    explicit RenderedOnDemandEngine(std::shared_ptr<Pictures> pictures)
        : pictures_(std::move(pictures)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        if (rect.width() != rect.height() || rect.isEmpty()) {
            pictures_->source().paint(painter, rect, Qt::AlignCenter, mode, state);
            return;
        }
        // The target device sets the ratio, so the same icon gets a separate picture for each
        // screen scale.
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
    // Answered without a look-up, so an icon with this engine never counts as null; whoever builds
    // one has to test the source first.
    bool isNull() override { return false; }
    // A clone points to the same IconPictures, so copies of the icon share what has been drawn.
    QIconEngine* clone() const override { return new RenderedOnDemandEngine(pictures_); }
    QString key() const override { return QStringLiteral("RenderedOnDemand"); }

  private:
    std::shared_ptr<Pictures> pictures_;
};

}  // namespace

QIcon RenderedOnDemand(QIcon found, std::function<QIcon()> lookUpAgain,
                       std::shared_ptr<PictureShelf> shelf) {
    if (found.isNull()) {
        return QIcon();
    }
    auto pictures = std::make_shared<Pictures>();
    pictures->found = std::move(found);
    pictures->lookUpAgain = std::move(lookUpAgain);
    pictures->shelf = std::move(shelf);
    return QIcon(new RenderedOnDemandEngine(std::move(pictures)));
}

}  // namespace tovix
