/*
 * Shows a modal message box with its text taken literally, CR LF breaks turned into plain line
 * feeds, and returns the button that closed it.
 */
#include "engine/PlainMessageBox.h"

#include "engine/PlainMessageText.h"

namespace tovix {

QMessageBox::StandardButton ShowPlainMessageBox(QMessageBox::Icon icon, const QString& title,
                                                const QString& text,
                                                QMessageBox::StandardButtons buttons,
                                                QWidget* parent) {
    QMessageBox box(icon, title, PlainMessageText(text), buttons, parent);
    // Otherwise Qt guesses the format, and text resembling HTML would be rendered as markup.
    box.setTextFormat(Qt::PlainText);
    if (buttons.testFlag(QMessageBox::Yes)) {
        box.setDefaultButton(QMessageBox::Yes);
    }
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace tovix
