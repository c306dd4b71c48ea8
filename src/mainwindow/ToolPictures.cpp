#include "mainwindow/ToolPictures.h"

#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

// Registers the pictures compiled into this library with Qt's resource
// system; registering them again changes nothing.
static void InitToolPictureResources() {
    // Q_INIT_RESOURCE must not be used inside a namespace, hence the function outside tovix.
    Q_INIT_RESOURCE(icons);
}

namespace tovix::ToolPictures {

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
    // Set after painting, so the painter works in physical pixels: size 16 at ratio 1.5 fills 24
    // pixels.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

}  // namespace

QPixmap Load(const QString& name, int sizePixels, qreal devicePixelRatio) {
    static const bool initialised = [] {
        InitToolPictureResources();
        return true;
    }();
    (void)initialised;
    // Each picture is rendered once per size and pixel ratio in a run; the
    // main window's pictures are all drawn from this one user-interface
    // thread.
    static QHash<QString, QPixmap> rendered;
    const QString key =
        name + u'/' + QString::number(sizePixels) + u'/' + QString::number(devicePixelRatio);
    auto found = rendered.constFind(key);
    if (found == rendered.constEnd()) {
        found = rendered.insert(key, Render(name, sizePixels, devicePixelRatio));
    }
    return *found;
}

}  // namespace tovix::ToolPictures
