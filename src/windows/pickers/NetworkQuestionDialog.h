#pragma once

#include <QDialog>
#include <QStringList>
#include <vector>

class QLabel;
class QPushButton;

namespace tovix {

// A question a server asks while it is being connected (for example
// whether to trust a host key it has not seen before): its own words and
// one button for each reply it offers. Esc and the close box choose none.
class NetworkQuestionDialog final : public QDialog {
    Q_OBJECT
  public:
    NetworkQuestionDialog(const QString& message, const QStringList& choices,
                          QWidget* parent = nullptr);

    // The index of the reply chosen; -1 when none was.
    int chosen() const { return chosen_; }

    QLabel* labelMessage = nullptr;
    std::vector<QPushButton*> cmdChoices;

  private:
    int chosen_ = -1;
};

}  // namespace tovix
