/*
 * Filters a control's drag events and turns an accepted drop into a signal. The file read on
 * entering is kept in dragFile_ for the moves that follow, and a leave or a drop clears it.
 * Because the drag events are consumed here, the answer to the source must be set on the event
 * before the filter returns.
 */
#include "forms/DropRelay.h"

#include <QDropEvent>
#include <QSysInfo>
#include <QWidget>

namespace tovix {

DropRelay::DropRelay(QWidget* control, std::function<bool(QPoint)> takesDropAt)
    : QObject(control),
      takesDropAt_(std::move(takesDropAt)),
      hostName_(QSysInfo::machineHostName()) {
    control->setAcceptDrops(true);
    control->installEventFilter(this);
}

bool DropRelay::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::DragLeave) {
        dragFile_.reset();
        return true;
    }
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) {
        return QObject::eventFilter(watched, event);
    }
    // A drag enter is a drag move too, and a drop is where a drag ends.
    auto* drop = static_cast<QDropEvent*>(event);
    // Moves come often and reuse the file already read; enter and drop read it afresh.
    if (type != QEvent::DragMove) {
        dragFile_ =
            drop->mimeData() ? FirstDroppedFile(*drop->mimeData(), hostName_) : std::nullopt;
    }
    const std::optional<Qt::DropAction> action = FileDropAction(drop->possibleActions());
    // This is a copy, so it outlives the reset of dragFile_ below.
    const std::optional<DropFile> file =
        action && (!takesDropAt_ || takesDropAt_(drop->position().toPoint())) ? dragFile_
                                                                              : std::nullopt;
    if (type == QEvent::Drop) {
        dragFile_.reset();
    }
    if (!file) {
        drop->ignore();
        return true;
    }
    if (type == QEvent::Drop && !file->usable) {
        // The source learns that nothing was taken.
        drop->ignore();
        Q_EMIT unusableFileDropped(file->path);
        return true;
    }
    // The action is set before accepting, so that the source is told link or copy rather than its
    // own proposal.
    drop->setDropAction(*action);
    drop->accept();
    if (type == QEvent::Drop) {
        Q_EMIT fileDropped(file->path);
    }
    return true;
}

}  // namespace tovix
