/*
 * Answers false to every request without looking at its arguments or starting anything, so callers
 * take the same path as after a failed request.
 */
#include "platform/linux/PendingServices.h"

namespace tovix {

bool RefusingLauncher::startProgram(const QString&, const QStringList&, ShowState) {
    return false;
}

bool RefusingLauncher::open(const QString&, const QString&, ShowState) {
    return false;
}

bool RefusingLauncher::hasAssociation(const QString&) const {
    return false;
}

bool RefusingFileManager::showFolder(const QString&) {
    return false;
}

bool RefusingSession::requestLeaveDialog() {
    return false;
}

}  // namespace tovix
