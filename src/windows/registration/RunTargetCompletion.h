#pragma once

#include <QObject>
#include <vector>

#include "engine/find/FindItem.h"

class QLineEdit;
class QWidget;

namespace tovix {

class DesktopEntries;
class Finder;
class LineCompletion;

// The registration dialog's run-target box completes installed
// applications by name and reading (LineCompletion over
// Finder::FindApplications). Choosing one (Enter on a chosen row, a click,
// Tab) puts its desktop entry's path into the run target and, when the
// title box is empty, its Japanese or plain name into the title. Enter with
// nothing chosen and Escape with no list stay the dialog's.
class RunTargetCompletion : public QObject {
    Q_OBJECT
  public:
    RunTargetCompletion(QLineEdit& target, QLineEdit& title, QWidget& window, Finder& finder,
                        const DesktopEntries* entries);
    ~RunTargetCompletion() override;

    LineCompletion& list() { return *list_; }

  private:
    void Choose(int row);

    QLineEdit& target_;
    QLineEdit& title_;
    Finder& finder_;
    const DesktopEntries* entries_;
    LineCompletion* list_ = nullptr;
    std::vector<FindItem> rows_;
};

}  // namespace tovix
