#pragma once

#include <QString>

namespace tovix {

// The title of every message box that names no title of its own.
inline const QString kApplicationTitle = QStringLiteral("トヴィクスランチ");

enum class MessageIcon { None, Information, Exclamation, Stop };

// The program's message boxes, modal. Texts may contain CR LF line breaks;
// they are always shown as plain text, never read as markup. The real
// program draws them with Qt; the tests record them (tests/fakes).
class MessageBoxes {
  public:
    virtual ~MessageBoxes() = default;

    // A message box with an OK button; returns when it is closed.
    virtual void messageBox(const QString& text, MessageIcon icon, const QString& title) = 0;
    // A Yes/No question, Yes the default. True for Yes.
    virtual bool askYesNo(const QString& text, MessageIcon icon, const QString& title) = 0;
};

}  // namespace tovix
