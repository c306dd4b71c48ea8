/*
 * Rings the desktop bell, and does nothing until a QApplication exists.
 */
#include "platform/linux/QtBeeper.h"

#include <QApplication>

namespace tovix {

void QtBeeper::beep() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
        QApplication::beep();
    }
}

}  // namespace tovix
