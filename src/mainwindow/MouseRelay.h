#pragma once

#include <QObject>
#include <QPoint>

class QWidget;

namespace tovix {

// Reports the mouse events of one control as signals, with the position
// relative to the control in pixels. The control keeps handling them
// itself; mouse tracking is switched on so that moves without a button
// pressed arrive too (the hover rules need them).
class MouseRelay : public QObject {
    Q_OBJECT
  public:
    explicit MouseRelay(QWidget* control);

  Q_SIGNALS:
    void pressed(Qt::MouseButton button, QPoint position);
    void moved(Qt::MouseButtons buttons, QPoint position);
    void released(Qt::MouseButton button, QPoint position);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tovix
