/*
 * Turns Qt's logical pointer position into device pixels, using the scale of the screen under the
 * pointer.
 */
#include "platform/linux/QtCursor.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace tovix {

PixelPoint QtCursor::cursorPos() const {
    // Without a GUI application there is no platform plugin to ask.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        return {};
    }
    const QPoint logical = QCursor::pos();
    const QScreen* screen = QGuiApplication::screenAt(logical);
    // A position on no screen takes the primary screen's scale, or 1.0 if there is none.
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    const qreal ratio = screen != nullptr ? screen->devicePixelRatio() : 1.0;
    // Rounds to nearest: 101 at a ratio of 1.5 is 151.5 and gives 152.
    return {static_cast<int>(std::lround(logical.x() * ratio)),
            static_cast<int>(std::lround(logical.y() * ratio))};
}

}  // namespace tovix
