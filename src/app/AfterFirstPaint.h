#pragma once

#include <QObject>
#include <functional>

namespace tovix {

// Runs a step once, from the event loop, just after the first window of the
// program has painted, so that it never delays the first picture: the
// index of runnable things is built then. Runs it from the event loop at
// once instead when no window is shown (a window that starts hidden has
// nothing to paint).
class AfterFirstPaint : public QObject {
  public:
    explicit AfterFirstPaint(std::function<void()> step);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void RunOnce();

    std::function<void()> step_;
    bool waiting_ = true;
};

}  // namespace tovix
