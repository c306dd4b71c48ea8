#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>
#include <optional>

#include "forms/FileDrops.h"

class QWidget;

namespace tovix {

// Takes the file drops of one control and reports the dropped file. A drag
// that carries a file (see FileDrops.h) is accepted, as a link or a copy,
// wherever takesDropAt says the control takes one (the position in the
// control's pixels; always when none is given); every other drag is
// refused there. The control itself never sees the drags, so a drop on a
// text box types nothing into it. The file of a drag is read once when it
// enters the control (reading it asks the source) and again at the drop.
// A file whose name is not usable (FileDrops.h) is taken over the control
// like any other, so that it can be dropped, and refused at the drop with
// unusableFileDropped instead: the user learns why nothing happens.
class DropRelay : public QObject {
    Q_OBJECT
  public:
    explicit DropRelay(QWidget* control, std::function<bool(QPoint)> takesDropAt = {});

  Q_SIGNALS:
    void fileDropped(const QString& file);
    // shown: the file's path as DropFile gives it.
    void unusableFileDropped(const QString& shown);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<bool(QPoint)> takesDropAt_;
    QString hostName_;
    // The file of the drag over the control, read when it entered.
    std::optional<DropFile> dragFile_;
};

}  // namespace tovix
