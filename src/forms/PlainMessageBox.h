#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

#include "platform/MessageBoxes.h"

namespace tovix {

// The Qt icon of a message box with the given icon.
QMessageBox::Icon PlainMessageBoxIcon(MessageIcon icon);

// Shows a modal message box whose text is plain text (outside text such as
// paths is never read as markup; CR LF breaks lines). A question's default
// button is Yes. Returns the button pressed.
QMessageBox::StandardButton ShowPlainMessageBox(QMessageBox::Icon icon, const QString& title,
                                                const QString& text,
                                                QMessageBox::StandardButtons buttons,
                                                QWidget* parent = nullptr);

}  // namespace tovix
