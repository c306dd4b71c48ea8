#pragma once

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

#include "forms/CompletionKeys.h"

class QLineEdit;
class QTreeWidget;
class QWidget;

namespace tovix {

// One row of a completion list: its icon, its name and what it stands for.
struct CompletionRow {
    QIcon icon;
    QString name;
    QString detail;
};

// A completion list under a text box: rows found for what the user typed,
// at most ten, shown in a window of its own just below the text box's
// window (above it where the screen ends), which never takes the focus:
// the keyboard stays in the text box and the input method with it.
//
// The list follows the user's edits of the line (not texts set by the
// program) and never while an input method is composing (a pre-edit text
// is there): what is composed is not the line's yet. Keys as
// CompletionKeys.h says; a click on a row takes it. The list closes when
// the line is emptied, when nothing is found, when its window is hidden
// or loses the focus, and on Escape.
//
// The owner answers rowsFor and hears taken (Enter on a chosen row, a
// click) and completed (Tab): for completed it puts the row's text into
// the line itself, then calls Refilter if it wants the rows for it. The
// signals are emitted last: the owner may destroy what it likes then.
class LineCompletion : public QObject {
    Q_OBJECT
  public:
    static constexpr int kMostRows = 10;
    using RowsFor = std::function<std::vector<CompletionRow>(const QString& text)>;

    // `line` lies in `window`; both must outlive this object (make it a
    // child of the window). `keys` is the widget the keyboard's events and
    // the input method's reach first when that is not the line itself (an
    // editable combo box hands them on to its line without its filters).
    LineCompletion(QLineEdit& line, QWidget& window, RowsFor rowsFor, QWidget* keys = nullptr);
    ~LineCompletion() override;

    bool isShown() const;
    int rowCount() const;
    // The chosen row, -1 while the keyboard is in the line.
    int chosen() const { return chosen_; }
    // Whether an input method is composing in the line.
    bool composing() const { return composing_; }
    // The list's window (for tests and screenshots); null before the
    // first rows.
    QWidget* listWindow() const;
    QStringList rowNames() const;

    // Finds the rows for the line as it is now and shows them (or closes).
    void Refilter();
    // The same while the list is shown, nothing is chosen and no input
    // method is composing: for when what the rows come from has changed.
    void RefilterIfUntouched();
    void Close();

  Q_SIGNALS:
    void taken(int row);
    void completed(int row);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Choose(int row);
    void Place();
    bool Apply(CompletionKey key);
    void MakeList();

    bool LineEvent(QEvent* event);

    QLineEdit& line_;
    QWidget& window_;
    QWidget* keys_ = nullptr;
    RowsFor rowsFor_;
    QPointer<QTreeWidget> list_;
    int chosen_ = -1;
    bool composing_ = false;
};

}  // namespace tovix
