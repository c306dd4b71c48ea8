/*
 * Shows the program's message boxes through Qt: the text passes through PlainMessageText first,
 * then a modal box displays it and its answer is handed back as the button pressed.
 */
#include "forms/PlainMessageBox.h"

#include "forms/PlainMessageText.h"

namespace tovix {

QMessageBox::Icon PlainMessageBoxIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::Exclamation:
            return QMessageBox::Warning;
        case MessageIcon::Stop:
            return QMessageBox::Critical;
        case MessageIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton ShowPlainMessageBox(QMessageBox::Icon icon, const QString& title,
                                                const QString& text,
                                                QMessageBox::StandardButtons buttons,
                                                QWidget* parent) {
    QMessageBox box(icon, title, PlainMessageText(text), buttons, parent);
    // Left to itself, Qt guesses the format from the text, so a text that looks like HTML would be
    // drawn as markup.
    box.setTextFormat(Qt::PlainText);
    if (buttons.testFlag(QMessageBox::Yes)) {
        box.setDefaultButton(QMessageBox::Yes);
    }
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace tovix
