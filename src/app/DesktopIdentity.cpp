#include "app/DesktopIdentity.h"

#include <QGuiApplication>
#include <QIcon>

#include "platform/linux/DesktopIconTheme.h"

namespace tovix {

void ApplyDesktopIdentity() {
    QGuiApplication::setDesktopFileName(QStringLiteral("tovixlanch"));
    AdoptDesktopIconTheme();
    QGuiApplication::setWindowIcon(QIcon::fromTheme(
        QStringLiteral("tovixlanch"), QIcon(QStringLiteral(":/application/tovixlanch.svg"))));
}

}  // namespace tovix
