#pragma once
// Drags and drops delivered to a window's controls as the window system's
// drop handling does: to the first widget, from the one under the point up
// to the window, that takes drops; a widget that refuses ends the search.

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QList>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <memory>
#include <optional>

namespace tovix {

struct DeliveredDrop {
    bool entered = false;  // the drag was accepted over the point
    bool dropped = false;  // the drop was accepted
    Qt::DropAction action = Qt::IgnoreAction;
    QWidget* target = nullptr;  // who was asked; nullptr: nobody takes drops there
};

// Drag data with a uri list of the given local files.
inline std::unique_ptr<QMimeData> FilesData(const QStringList& files) {
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString& file : files) {
        urls << QUrl::fromLocalFile(file);
    }
    data->setUrls(urls);
    return data;
}

inline std::unique_ptr<QMimeData> TextData(const QString& text) {
    auto data = std::make_unique<QMimeData>();
    data->setText(text);
    return data;
}

// Enters the control at the point (its centre unless given) and drops
// there when the drag was accepted, as a source offering copy, move and
// link does.
inline DeliveredDrop DropOn(QWidget* control, const QMimeData& data,
                            std::optional<QPoint> at = std::nullopt) {
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QWidget* window = control->window();
    const QPoint inWindow = control->mapTo(window, at.value_or(control->rect().center()));
    QWidget* target = window->childAt(inWindow);
    if (!target) {
        target = window;
    }
    while (target && !target->isWindow() && !target->acceptDrops()) {
        target = target->parentWidget();
    }
    DeliveredDrop result;
    if (!target || !target->acceptDrops()) {
        return result;
    }
    result.target = target;
    const QPoint position = target->mapFrom(window, inWindow);
    QDragEnterEvent enter(position, offered, &data, Qt::LeftButton, Qt::NoModifier);
    enter.ignore();
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(position, offered, &data, Qt::LeftButton, Qt::NoModifier);
    move.setAccepted(enter.isAccepted());
    QApplication::sendEvent(target, &move);
    result.entered = enter.isAccepted() && move.isAccepted();
    if (!result.entered) {
        QDragLeaveEvent leave;
        QApplication::sendEvent(target, &leave);
        return result;
    }
    QDropEvent drop(position, offered, &data, Qt::LeftButton, Qt::NoModifier);
    drop.ignore();
    QApplication::sendEvent(target, &drop);
    result.dropped = drop.isAccepted();
    result.action = drop.dropAction();
    return result;
}

// A point of the window's own surface, where no control lies.
inline std::optional<QPoint> SurfacePoint(QWidget* window) {
    for (int y = window->height() - 1; y >= 0; --y) {
        for (int x = window->width() - 1; x >= 0; --x) {
            if (!window->childAt(x, y)) {
                return QPoint(x, y);
            }
        }
    }
    return std::nullopt;
}

}  // namespace tovix
