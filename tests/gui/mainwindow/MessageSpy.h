#pragma once
// Records the window messages of a form: it stands in front of the
// window's procedure, as a program subclassing the window would, and
// passes every message on.

#include <QWidget>
#include <vector>

#include "hook/WindowProcedure.h"

namespace tovix {

class MessageSpy final : public WindowProcedure {
  public:
    struct Message {
        qint32 uMsg;
        qint32 wParam;
        qint32 lParam;
        // The window as it stood when the message came.
        QRect geometry;
        bool visible;
    };

    explicit MessageSpy(QWidget* window)
        : window_(window), hWnd_(WindowProcedures::WindowHandle(window)) {
        previous_ = WindowProcedures::SetWindowProcedure(hWnd_, this);
    }
    // Destroy it before the window unhooks.
    ~MessageSpy() override { WindowProcedures::SetWindowProcedure(hWnd_, previous_); }
    MessageSpy(const MessageSpy&) = delete;
    MessageSpy& operator=(const MessageSpy&) = delete;

    qint32 handle(qint32 hWnd, qint32 uMsg, qint32 wParam, qint32 lParam) override {
        messages.push_back({uMsg, wParam, lParam, window_->geometry(), window_->isVisible()});
        return WindowProcedures::CallWindowProc(previous_, hWnd, uMsg, wParam, lParam);
    }

    std::vector<Message> messages;

  private:
    QWidget* window_;
    qint32 hWnd_;
    WindowProcedure* previous_ = nullptr;
};

}  // namespace tovix
