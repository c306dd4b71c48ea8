#include "forms/ModalWindows.h"

#include <QApplication>
#include <QDynamicPropertyChangeEvent>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "hook/WindowPos.h"
#include "platform/FormWindows.h"

namespace tovix {

namespace {

bool IsModalWindow(const QWidget* widget) {
    return widget->isWindow() && widget->isModal();
}

// Whether another shown window of the program stands in the topmost band.
bool AnotherWindowInTheBand(const QWidget* window) {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [window](const QWidget* other) {
        return other != window && other->isVisible() && WindowPos::IsTopMost(other);
    });
}

}  // namespace

ModalWindows::ModalWindows(FormWindows* windows) : windows_(windows) {
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->installEventFilter(this);
    }
}

ModalWindows::~ModalWindows() {
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->removeEventFilter(this);
    }
}

std::vector<QWidget*> ModalWindows::ModalWindowsUp() const {
    std::vector<QWidget*> windows;
    for (const Modal& modal : up_) {
        if (modal.window) {
            windows.push_back(modal.window);
        }
    }
    return windows;
}

bool ModalWindows::IsModalUp(const QWidget* window) const {
    return std::any_of(up_.begin(), up_.end(),
                       [window](const Modal& modal) { return modal.window == window; });
}

bool ModalWindows::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ZOrderChange:
        case QEvent::DynamicPropertyChange:
            break;
        default:
            return false;
    }
    if (!watched->isWidgetType()) {
        return false;
    }
    auto* widget = static_cast<QWidget*>(watched);
    if (!widget->isWindow()) {
        return false;
    }
    switch (event->type()) {
        case QEvent::Show:
            // Shown by the program, before the window is mapped (an
            // iconified window coming back is no new showing).
            if (!event->spontaneous() && IsModalWindow(widget)) {
                Shown(widget);
            }
            break;
        case QEvent::Hide:
            if (!event->spontaneous()) {
                Hidden(widget);
            }
            break;
        case QEvent::ZOrderChange:
            Restacked(widget);
            break;
        case QEvent::DynamicPropertyChange:
            if (static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() ==
                WindowPos::kTopMostProperty) {
                Restacked(widget);
            }
            break;
        default:
            break;
    }
    return false;
}

void ModalWindows::Shown(QWidget* window) {
    if (IsModalUp(window)) {
        return;
    }
    Modal modal;
    modal.window = window;
    // The opener: the window the user was in.
    QWidget* opener = QApplication::activeWindow();
    if (opener && opener != window && opener->isVisible()) {
        modal.opener = opener;
        modal.focus = opener->focusWidget();
        // It belongs to its opener for the window manager too, whatever
        // widget owns it (the engine's boxes are the main window's), so
        // that the window manager keeps it with the opener and hands the
        // focus back there.
        QWindow* handle = window->windowHandle();
        if (handle && opener->windowHandle() &&
            handle->transientParent() != opener->windowHandle()) {
            handle->setTransientParent(opener->windowHandle());
        }
    }
    // Above every window of the program: in the topmost band when one of
    // them stands there (mapped in that state).
    if (!WindowPos::IsTopMost(window) && AnotherWindowInTheBand(window)) {
        WindowPos::SetTopMost(window, true);
        modal.joinedTheBand = true;
    }
    up_.push_back(modal);
    // Once mapped, raised above whatever of the program the window manager
    // put above it.
    QTimer::singleShot(0, this, [this] { RaiseModalWindows(); });
}

void ModalWindows::Hidden(QWidget* window) {
    const auto found = std::find_if(
        up_.begin(), up_.end(), [window](const Modal& modal) { return modal.window == window; });
    if (found == up_.end()) {
        return;
    }
    const Modal modal = *found;
    up_.erase(found);
    std::erase_if(up_, [](const Modal& m) { return m.window.isNull(); });
    if (modal.joinedTheBand) {
        WindowPos::SetTopMost(window, false);
    }
    // The focus back where it was, from the event loop: after what the
    // toolkit does as the window goes (it activates a window's parent
    // widget, which an engine's box has in the main window).
    QTimer::singleShot(0, this, [this, opener = modal.opener, focus = modal.focus] {
        ReturnFocus(opener, focus);
    });
}

void ModalWindows::ReturnFocus(QWidget* opener, QWidget* focus) {
    // Not when the opener went away or hid, nor while a modal window opened
    // meanwhile stands above it.
    if (!opener || !opener->isVisible() || (!up_.empty() && up_.back().window != opener)) {
        return;
    }
    if (windows_) {
        windows_->ReturnFocus(opener);
    } else {
        opener->activateWindow();
    }
    // The window's own focus control takes the keys again as it becomes
    // active: the one it had, or the one the opener's handler chose after
    // the modal window (the registration dialog's check names its box).
    // Only a window that lost its focus control meanwhile gets the old one.
    if (!opener->focusWidget() && focus && focus->window() == opener && focus->isVisible() &&
        focus->isEnabled()) {
        focus->setFocus(Qt::OtherFocusReason);
    }
}

void ModalWindows::Restacked(QWidget* window) {
    if (up_.empty() || raising_ || IsModalUp(window) || !window->isVisible()) {
        return;
    }
    if (WindowPos::IsTopMost(window)) {
        for (Modal& modal : up_) {
            if (modal.window && !WindowPos::IsTopMost(modal.window)) {
                WindowPos::SetTopMost(modal.window, true);
                modal.joinedTheBand = true;
            }
        }
    }
    RaiseModalWindows();
}

void ModalWindows::RaiseModalWindows() {
    raising_ = true;
    for (const Modal& modal : up_) {
        if (modal.window && modal.window->isVisible()) {
            modal.window->raise();
        }
    }
    raising_ = false;
}

}  // namespace tovix
