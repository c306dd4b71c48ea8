#include "mainwindow/RenderedIcon.h"

#include <QCryptographicHash>
#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace tovix {

RenderedIcon RenderAtSizes(const QIcon& source, const std::vector<int>& sizes) {
    RenderedIcon rendered;
    if (source.isNull()) {
        return rendered;
    }
    QCryptographicHash fingerprint(QCryptographicHash::Sha1);
    for (int size : sizes) {
        QPixmap picture(size, size);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        source.paint(&painter, QRect(0, 0, size, size));
        painter.end();
        rendered.icon.addPixmap(picture);
        const QImage pixels = picture.toImage();
        fingerprint.addData(QByteArrayView(reinterpret_cast<const char*>(pixels.constBits()),
                                           pixels.sizeInBytes()));
    }
    rendered.fingerprint = fingerprint.result();
    return rendered;
}

}  // namespace tovix
