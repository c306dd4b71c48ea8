#include "app/DesktopIdentity.h"

#include <malloc.h>

#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QTimer>

#include "platform/linux/DesktopIconTheme.h"

namespace tovix {

void ApplyDesktopIdentity() {
    QGuiApplication::setDesktopFileName(QStringLiteral("tovixlanch"));
    AdoptDesktopIconTheme();
}

WindowIconAfterFirstPaint::WindowIconAfterFirstPaint() {
    QCoreApplication::instance()->installEventFilter(this);
}

void WindowIconAfterFirstPaint::setNow() {
    if (waiting_) {
        QCoreApplication::instance()->removeEventFilter(this);
        waiting_ = false;
    }
    if (set_) {
        return;
    }
    set_ = true;
    QGuiApplication::setWindowIcon(QIcon::fromTheme(
        QStringLiteral("tovixlanch"), QIcon(QStringLiteral(":/application/tovixlanch.svg"))));
    // Reading the theme leaves its freed memory between what the painted
    // window holds on to: given back, the idle program holds what it held
    // when the icon came first (about 0.6 MB more otherwise).
    ::malloc_trim(0);
}

bool WindowIconAfterFirstPaint::eventFilter(QObject* watched, QEvent* event) {
    if (waiting_ && event->type() == QEvent::Paint) {
        // The whole picture is painted and shown within this event; the
        // icon follows from the event loop.
        QCoreApplication::instance()->removeEventFilter(this);
        waiting_ = false;
        QTimer::singleShot(0, this, &WindowIconAfterFirstPaint::setNow);
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tovix
