#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace tovix {

// Takes the file drops of one control and reports the dropped file. A drag
// that carries a file (see FileDrops.h) is accepted, as a link or a copy,
// wherever takesDropAt says the control takes one (the position in the
// control's pixels; always when none is given); every other drag is
// refused there. The control itself never sees the drags, so a drop on a
// text box types nothing into it. The file of a drag is read once when it
// enters the control (reading it asks the source) and again at the drop.
class DropRelay : public QObject {
    Q_OBJECT
  public:
    explicit DropRelay(QWidget* control, std::function<bool(QPoint)> takesDropAt = {});

  Q_SIGNALS:
    void fileDropped(const QString& file);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<bool(QPoint)> takesDropAt_;
    QString hostName_;
    // The file of the drag over the control, read when it entered.
    std::optional<QString> dragFile_;
};

}  // namespace tovix
