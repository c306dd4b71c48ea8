#include "mainwindow/RenderedIcon.h"

#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPaintDevice>
#include <QPixmap>
#include <memory>

namespace tovix {

namespace {

struct Renderings {
    QIcon source;
    // By size, pixel ratio, mode and state.
    QHash<quint64, QPixmap> pictures;

    static quint64 Key(int size, qreal ratio, QIcon::Mode mode, QIcon::State state) {
        return quint64(quint32(size)) << 32 | quint64(quint32(qRound(ratio * 100))) << 8 |
               quint64(mode) << 1 | quint64(state);
    }

    // The source painted into a transparent square of the size, as it would
    // be painted into any other transparent picture.
    const QPixmap& picture(int size, qreal ratio, QIcon::Mode mode, QIcon::State state) {
        const quint64 key = Key(size, ratio, mode, state);
        auto found = pictures.find(key);
        if (found == pictures.end()) {
            const int physical = qRound(size * ratio);
            QPixmap rendered(physical, physical);
            rendered.setDevicePixelRatio(ratio);
            rendered.fill(Qt::transparent);
            QPainter painter(&rendered);
            source.paint(&painter, QRect(0, 0, size, size), Qt::AlignCenter, mode, state);
            painter.end();
            found = pictures.insert(key, rendered);
        }
        return *found;
    }
};

class RenderedOnceEngine final : public QIconEngine {
  public:
    explicit RenderedOnceEngine(std::shared_ptr<Renderings> renderings)
        : renderings_(std::move(renderings)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        if (rect.width() != rect.height() || rect.isEmpty()) {
            renderings_->source.paint(painter, rect, Qt::AlignCenter, mode, state);
            return;
        }
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        painter->drawPixmap(rect.topLeft(), renderings_->picture(rect.width(), ratio, mode, state));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return renderings_->source.pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return renderings_->source.availableSizes(mode, state);
    }
    QString iconName() override { return renderings_->source.name(); }
    bool isNull() override { return renderings_->source.isNull(); }
    QIconEngine* clone() const override { return new RenderedOnceEngine(renderings_); }
    QString key() const override { return QStringLiteral("RenderedOnce"); }

  private:
    std::shared_ptr<Renderings> renderings_;
};

}  // namespace

QIcon RenderedOnce(const QIcon& source) {
    if (source.isNull()) {
        return QIcon();
    }
    auto renderings = std::make_shared<Renderings>();
    renderings->source = source;
    return QIcon(new RenderedOnceEngine(std::move(renderings)));
}

}  // namespace tovix
