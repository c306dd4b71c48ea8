#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "engine/find/FindItem.h"

class QComboBox;
class QWidget;

namespace tovix {

class DesktopEntries;
class Finder;
class LineCompletion;

// The command input window's completion list (LineCompletion): rows from
// the index of runnable things for what is typed in the line.
// - A row taken (Enter on a chosen row, a click) is handed to `run`.
// - Tab puts the row's line text into the line. Where that row is an
//   application, or an application's name is picked from the history
//   drop-down, the line stands for that application until it is edited:
//   Enter on it launches the application (ChosenApplication) rather than
//   run the name as a command, which it is not.
// Everything else about the line (Enter on a typed line, Up and Down
// through the history with no list) stays the window's.
class CommandCompletion : public QObject {
    Q_OBJECT
  public:
    using Run = std::function<void(const FindItem& item)>;
    CommandCompletion(QComboBox& input, QWidget& window, Finder& finder,
                      const DesktopEntries* entries, Run run);
    ~CommandCompletion() override;

    LineCompletion& list() { return *list_; }
    // The application the line stands for, when it holds exactly the name
    // it was completed to or picked as.
    std::optional<FindItem> ChosenApplication(const QString& line) const;

  private:
    void Take(int row);
    void Complete(int row);
    void HistoryPicked(const QString& text);

    QComboBox& input_;
    Finder& finder_;
    const DesktopEntries* entries_;
    Run run_;
    LineCompletion* list_ = nullptr;
    std::vector<FindItem> rows_;
    std::optional<FindItem> chosen_;
};

}  // namespace tovix
