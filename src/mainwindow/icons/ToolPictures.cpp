/*
 * Rasterises SVG resources on demand: Load builds a text key and, on a miss, stores whatever
 * Render returns, so the null pixmap of an unknown name is kept too and not tried again.
 */
#include "mainwindow/icons/ToolPictures.h"

#include <QPainter>
#include <QSvgRenderer>

// Registers the pictures compiled into this library with Qt's resource
// system; registering them again changes nothing.
static void InitToolPictureResources() {
    // The macro declares a function, so it must be expanded outside any namespace.
    Q_INIT_RESOURCE(icons);
}

namespace tovix {

namespace {

QPixmap Render(const QString& name, int sizePixels, qreal devicePixelRatio) {
    QSvgRenderer renderer(QStringLiteral(":/tools/%1.svg").arg(name));
    if (!renderer.isValid()) {
        return QPixmap();
    }
    const int physical = qRound(sizePixels * devicePixelRatio);
    QPixmap pixmap(physical, physical);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    // Set after painting, so the painter worked in physical pixels: size 24 at ratio 1.5 is drawn
    // 36 wide and shows as 24.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

}  // namespace

ToolPictures::ToolPictures() {
    InitToolPictureResources();
}

QPixmap ToolPictures::Load(const QString& name, int sizePixels, qreal devicePixelRatio) {
    const QString key =
        name + u'/' + QString::number(sizePixels) + u'/' + QString::number(devicePixelRatio);
    auto found = rendered_.constFind(key);
    if (found == rendered_.constEnd()) {
        found = rendered_.insert(key, Render(name, sizePixels, devicePixelRatio));
    }
    return *found;
}

}  // namespace tovix
