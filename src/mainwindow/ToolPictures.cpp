#include "mainwindow/ToolPictures.h"

#include <QPainter>
#include <QSvgRenderer>

static void InitToolPictureResources() {
    Q_INIT_RESOURCE(icons);
}

namespace tovix::ToolPictures {

QPixmap Load(const QString& name, int sizePixels, qreal devicePixelRatio) {
    static const bool initialised = [] {
        InitToolPictureResources();
        return true;
    }();
    (void)initialised;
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
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

}  // namespace tovix::ToolPictures
