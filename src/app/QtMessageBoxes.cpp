/*
 * Shows messages through ShowPlainMessageBox, with an Ok button or with Yes and No; a question is
 * answered true by Yes alone, so another result counts as no.
 */
#include "app/QtMessageBoxes.h"

#include "forms/PlainMessageBox.h"

namespace tovix {

void QtMessageBoxes::messageBox(const QString& text, MessageIcon icon, const QString& title) {
    ShowPlainMessageBox(PlainMessageBoxIcon(icon), title, text, QMessageBox::Ok);
}

bool QtMessageBoxes::askYesNo(const QString& text, MessageIcon icon, const QString& title) {
    return ShowPlainMessageBox(PlainMessageBoxIcon(icon), title, text,
                               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace tovix
