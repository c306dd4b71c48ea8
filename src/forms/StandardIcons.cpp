/*
 * Builds a button's standard icon around a single picture shared through Qt's pixmap cache,
 * drawing it only when the cache does not hold it.
 */
#include "forms/StandardIcons.h"

#include <QAbstractButton>
#include <QPixmap>
#include <QPixmapCache>

namespace tovix {

QIcon StandardButtonIcon(const QAbstractButton& button, QStyle::StandardPixmap which) {
    QStyle* style = button.style();
    const QSize size = button.iconSize();
    const qreal ratio = button.devicePixelRatioF();
    // Everything that selects the picture is part of the key; leaving one out would hand a button
    // a picture of the wrong style, size or sharpness.
    const QString key = QStringLiteral("tovix-standard-icon/%1/%2/%3x%4@%5")
                            .arg(style->name())
                            .arg(static_cast<int>(which))
                            .arg(size.width())
                            .arg(size.height())
                            .arg(ratio);
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        picture = style->standardIcon(which, nullptr, &button).pixmap(size, ratio);
        QPixmapCache::insert(key, picture);
    }
    return QIcon(picture);
}

}  // namespace tovix
